# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in of KDE's org.kde.kglobalaccel service for python3-dbusmock, with the real
signatures of org.kde.KGlobalAccel and org.kde.kglobalaccel.Component (KF5), for the KDE
Plasma desktop, which does not run here. It sets each shortcut to the keys asked for,
except keys it is told another program holds.

Parameters: log (file; each call and its arguments as a JSON line), taken (list of Qt key
codes held by another program).
The test presses a registered shortcut with app.vistel.StandIn.Press(action), which emits
globalShortcutPressed on the action's component.
'''
import json

import dbus
import dbusmock

BUS_NAME = 'org.kde.kglobalaccel'
MAIN_OBJ = '/kglobalaccel'
MAIN_IFACE = 'org.kde.KGlobalAccel'
SYSTEM_BUS = False
COMPONENT_IFACE = 'org.kde.kglobalaccel.Component'


def load(mock, parameters):
    registered = {}

    def log(entry):
        with open(parameters['log'], 'a') as out:
            out.write(json.dumps(entry) + '\n')

    def component_path(name):
        return '/component/' + ''.join(c if c.isalnum() else '_' for c in name)

    def do_register(action_id):
        action_id = [str(part) for part in action_id]
        log({'method': 'doRegister', 'actionId': action_id})
        path = component_path(action_id[0])
        if action_id[0] not in {a[0] for a in registered.values()}:
            mock.AddObject(path, COMPONENT_IFACE, {'friendlyName': action_id[2], 'uniqueName': action_id[0]},
                           [('isActive', '', 'b', 'ret = True'), ('shortcutNames', '', 'as', 'ret = []'),
                            ('invokeShortcut', 's', '', ''), ('cleanUp', '', 'b', 'ret = True')])
        registered[(action_id[0], action_id[1])] = action_id

    def set_shortcut(action_id, keys, flags):
        action_id = [str(part) for part in action_id]
        keys = [int(k) for k in keys]
        log({'method': 'setShortcut', 'actionId': action_id, 'keys': keys, 'flags': int(flags)})
        if (action_id[0], action_id[1]) not in registered:
            return dbus.Array([], signature='i')
        given = [k for k in keys if k not in parameters.get('taken', [])]
        return dbus.Array(given, signature='i')

    def get_component(name):
        log({'method': 'getComponent', 'componentUnique': str(name)})
        if str(name) not in {a[0] for a in registered.values()}:
            raise dbus.exceptions.DBusException('no such component', name='org.kde.kglobalaccel.NoSuchComponent')
        return dbus.ObjectPath(component_path(str(name)))

    def unregister(component, action):
        log({'method': 'unregister', 'componentUnique': str(component), 'shortcutUnique': str(action)})
        return registered.pop((str(component), str(action)), None) is not None

    def press(action):
        component = next(a[0] for a in registered.values() if a[1] == action)
        dbusmock.get_object(component_path(component)).EmitSignal(
            COMPONENT_IFACE, 'globalShortcutPressed', 'ssx', [component, action, dbus.Int64(0)])

    mock.kga_do_register = do_register
    mock.kga_set_shortcut = set_shortcut
    mock.kga_get_component = get_component
    mock.kga_unregister = unregister
    mock.standin_press = press
    mock.AddMethods(MAIN_IFACE, [
        ('doRegister', 'as', '', 'self.kga_do_register(args[0])'),
        ('setShortcut', 'asaiu', 'ai', 'ret = self.kga_set_shortcut(*args)'),
        ('getComponent', 's', 'o', 'ret = self.kga_get_component(args[0])'),
        ('unregister', 'ss', 'b', 'ret = self.kga_unregister(*args)'),
        ('setInactive', 'as', '', ''),
        ('shortcut', 'as', 'ai', 'ret = dbus.Array([], signature="i")'),
        ('isGlobalShortcutAvailable', 'is', 'b', 'ret = True'),
    ])
    mock.AddMethod('app.vistel.StandIn', 'Press', 's', '', 'self.standin_press(args[0])')
