# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in of KWin's script loader for python3-dbusmock, with the real signatures of
org.kde.kwin.Scripting (/Scripting) and of org.kde.kwin.Script (each loaded script's
object: /Scripting/Script<id> as on Plasma 6, or /<id> as on Plasma 5). Like KWin, it
owns org.kde.KWin; when a loaded script runs, it reads where the script hands its answer
and calls that method from its own connection with a canned window list, as KWin does
when the script calls callDBus(). Every call is logged as a JSON line.

Parameters: log (file), windows (the list the script hands back: objects in the script's
own form, the bottom one first), mode: "plasma6", "plasma5", "impostor" (before KWin's
answer, another connection calls the same method, token included, with impostor_windows),
"mute" (the script runs but never answers), "refuse" (loadScript fails with AccessDenied).
'''
import json
import os
import re
import stat

import dbus
import dbus.bus

BUS_NAME = 'org.kde.KWin'
MAIN_OBJ = '/Scripting'
MAIN_IFACE = 'org.kde.kwin.Scripting'
SYSTEM_BUS = False
SCRIPT_IFACE = 'org.kde.kwin.Script'


def load(mock, parameters):
    mode = parameters.get('mode', 'plasma6')
    windows = parameters.get('windows', [])
    scripts = {}  # plugin name: (object path, file, callback)
    next_id = [0]

    def log(entry):
        with open(parameters['log'], 'a') as out:
            out.write(json.dumps(entry) + '\n')

    def read_callback(path):
        '''Where the script hands its answer: the line "var callback = [...];" it starts with.'''
        try:
            with open(path) as f:
                found = re.search(r'var callback = (\[.*?\]);', f.read())
            return json.loads(found.group(1)) if found else None
        except OSError:
            return None

    def answer(callback, connection, listed, who):
        service, path, interface, method, token = callback

        def done(*_):
            log({'method': 'answered', 'by': who, 'reply': 'ok'})

        def failed(error):
            log({'method': 'answered', 'by': who, 'reply': error.get_dbus_name()})

        connection.call_async(service, path, interface, method, 'ss', (token, json.dumps(listed)), done, failed)

    def run(name):
        path, file, callback = scripts[name]
        log({'method': 'run', 'path': path})
        if mode == 'mute' or callback is None:
            return
        if mode == 'impostor':
            # Another program on the bus, which knows the token, answers first.
            other = dbus.bus.BusConnection(os.environ['DBUS_SESSION_BUS_ADDRESS'])
            fake = parameters.get('impostor_windows', [])
            try:
                other.call_blocking(callback[0], callback[1], callback[2], callback[3], 'ss',
                                    (callback[4], json.dumps(fake)))
                log({'method': 'answered', 'by': 'impostor', 'reply': 'ok'})
            except dbus.exceptions.DBusException as error:
                log({'method': 'answered', 'by': 'impostor', 'reply': error.get_dbus_name()})
            other.close()
        answer(callback, mock.connection, windows, 'kwin')

    def load_script(file, name):
        file, name = str(file), str(name)
        seen = os.lstat(file) if os.path.exists(file) else None
        callback = read_callback(file)
        log({'method': 'loadScript', 'arguments': [file, name],
             'file': {'regular': bool(seen and stat.S_ISREG(seen.st_mode)),
                      'mode': oct(stat.S_IMODE(seen.st_mode)) if seen else None,
                      'owner': seen.st_uid if seen else None},
             'callback': callback})
        if mode == 'refuse':
            raise dbus.exceptions.DBusException('Not allowed', name='org.freedesktop.DBus.Error.AccessDenied')
        if name in scripts:
            return dbus.Int32(-1)
        script_id = next_id[0]
        next_id[0] += 1
        path = '/%d' % script_id if mode == 'plasma5' else '/Scripting/Script%d' % script_id
        scripts[name] = (path, file, callback)
        mock.AddObject(path, SCRIPT_IFACE, {}, [
            ('run', '', '', lambda self, name=name: run(name)),
            ('stop', '', '', lambda self, name=name: unload_script(name)),
        ])
        return dbus.Int32(script_id)

    def unload_script(name):
        name = str(name)
        log({'method': 'unloadScript', 'arguments': [name]})
        if name not in scripts:
            return False
        mock.RemoveObject(scripts.pop(name)[0])
        return True

    mock.AddMethods(MAIN_IFACE, [
        ('loadScript', 'ss', 'i', lambda self, file, name: load_script(file, name)),
        ('loadDeclarativeScript', 'ss', 'i', 'ret = dbus.Int32(-1)'),
        ('isScriptLoaded', 's', 'b', lambda self, name: str(name) in scripts),
        ('unloadScript', 's', 'b', lambda self, name: unload_script(name)),
        ('start', '', '', ''),
    ])
