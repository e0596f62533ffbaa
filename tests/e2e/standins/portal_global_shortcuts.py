# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in of the org.freedesktop.portal.GlobalShortcuts portal for python3-dbusmock, with
the real signatures (xdg-desktop-portal's interface file), for the desktops that offer it
(KDE Plasma, GNOME 48+, Hyprland), none of which runs here.
Like portals before 0.9 it chooses the request's path itself, and answers on it shortly
after the call with the Response signal. It binds each shortcut to its preferred trigger,
except the triggers it is told to refuse.

Parameters: log (file; each call and its arguments as a JSON line), refuse (list of
preferred triggers it leaves unbound), needs_app_id (like GNOME's, it answers a bind with 2
until the program gave its id through org.freedesktop.host.portal.Registry.Register).
The test presses a bound shortcut with app.vistel.StandIn.Press(id), which emits Activated
for the newest session.
'''
import json

import dbus
import dbusmock
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.GlobalShortcuts'
SYSTEM_BUS = False


def load(mock, parameters):
    state = {'requests': 0, 'sessions': [], 'app_id': ''}

    def log(entry):
        with open(parameters['log'], 'a') as out:
            out.write(json.dumps(entry) + '\n')

    def plain(options):
        return {str(k): str(v) for k, v in options.items()}

    def answer_later(path, results, response=0):
        mock.AddObject(path, 'org.freedesktop.portal.Request', {}, [('Close', '', '', '')])

        def answer():
            dbusmock.get_object(path).EmitSignal('org.freedesktop.portal.Request', 'Response', 'ua{sv}',
                                                 [dbus.UInt32(response), dbus.Dictionary(results, signature='sv')])
            return False
        GLib.timeout_add(200, answer)
        return dbus.ObjectPath(path)

    def request_path():
        state['requests'] += 1
        return '/org/freedesktop/portal/desktop/request/standin/r%d' % state['requests']

    def create_session(options):
        log({'method': 'CreateSession', 'options': plain(options)})
        session = '/org/freedesktop/portal/desktop/session/standin/%s' % options.get('session_handle_token', 's')
        mock.AddObject(session, 'org.freedesktop.portal.Session', {}, [
            ('Close', '', '', 'self.log_close()')])
        dbusmock.get_object(session).log_close = lambda: log({'method': 'Close', 'session': session})
        state['sessions'].append(session)
        return answer_later(request_path(), {'session_handle': dbus.ObjectPath(session)})

    def bind_shortcuts(session, shortcuts, parent_window, options):
        listed = [{'id': str(i), 'description': str(p.get('description', '')),
                   'preferred_trigger': str(p.get('preferred_trigger', ''))} for i, p in shortcuts]
        log({'method': 'BindShortcuts', 'session': str(session), 'parent_window': str(parent_window),
             'options': plain(options), 'shortcuts': listed})
        if parameters.get('needs_app_id') and not state['app_id']:
            return answer_later(request_path(), {}, 2)
        bound = []
        for s in listed:
            trigger = '' if s['preferred_trigger'] in parameters.get('refuse', []) else s['preferred_trigger']
            bound.append(dbus.Struct((s['id'], dbus.Dictionary({
                'description': s['description'], 'trigger_description': trigger}, signature='sv')),
                signature='sa{sv}'))
        return answer_later(request_path(), {'shortcuts': dbus.Array(bound, signature='(sa{sv})')})

    def list_shortcuts(session, options):
        return answer_later(request_path(), {'shortcuts': dbus.Array([], signature='(sa{sv})')})

    def press(shortcut_id):
        mock.EmitSignal(MAIN_IFACE, 'Activated', 'osta{sv}',
                        [dbus.ObjectPath(state['sessions'][-1]), shortcut_id, dbus.UInt64(0),
                         dbus.Dictionary({}, signature='sv')])
        mock.EmitSignal(MAIN_IFACE, 'Deactivated', 'osta{sv}',
                        [dbus.ObjectPath(state['sessions'][-1]), shortcut_id, dbus.UInt64(1),
                         dbus.Dictionary({}, signature='sv')])

    def register(app_id, options):
        log({'method': 'Register', 'app_id': str(app_id)})
        if state['requests'] > 0:
            raise dbus.exceptions.DBusException('Connection already associated with an application ID',
                                                name='org.freedesktop.portal.Error.Failed')
        state['app_id'] = str(app_id)

    mock.portal_create_session = create_session
    mock.portal_register = register
    mock.portal_bind_shortcuts = bind_shortcuts
    mock.portal_list_shortcuts = list_shortcuts
    mock.standin_press = press
    mock.AddMethods(MAIN_IFACE, [
        ('CreateSession', 'a{sv}', 'o', 'ret = self.portal_create_session(*args)'),
        ('BindShortcuts', 'oa(sa{sv})sa{sv}', 'o', 'ret = self.portal_bind_shortcuts(*args)'),
        ('ListShortcuts', 'oa{sv}', 'o', 'ret = self.portal_list_shortcuts(*args)'),
    ])
    mock.AddProperties(MAIN_IFACE, {'version': dbus.UInt32(1)})
    mock.AddMethod('org.freedesktop.host.portal.Registry', 'Register', 'sa{sv}', '',
                   'self.portal_register(*args)')
    mock.AddMethod('app.vistel.StandIn', 'Press', 's', '', 'self.standin_press(args[0])')
