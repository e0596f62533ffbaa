# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in of the org.freedesktop.portal.Screenshot portal for python3-dbusmock, with the
real signatures, for answers the real portal does not give a program outside a sandbox.
Like portals before 0.9 it chooses the request's path itself, and answers on it shortly
after the call with the Response signal.

Parameters: log (file; each call's options as a JSON line, and a line when it was answered), response (0 success, 1 the
user declined, 2 refused otherwise or the backend failed), uri (the picture's address on success; empty for none),
reply_after (seconds the call's reply waits, as xdg-desktop-portal before 1.17 replies only once the user answered its
dialog; none when absent).
'''
import json
import time

import dbus
import dbusmock
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.Screenshot'
SYSTEM_BUS = False


def load(mock, parameters):
    counter = [0]

    def screenshot(parent_window, options):
        with open(parameters['log'], 'a') as log:
            log.write(json.dumps({'parent_window': str(parent_window),
                                  'options': {str(k): (bool(v) if isinstance(v, dbus.Boolean) else str(v))
                                              for k, v in options.items()}}) + '\n')
        time.sleep(parameters.get('reply_after', 0))
        counter[0] += 1
        path = '/org/freedesktop/portal/desktop/request/standin/r%d' % counter[0]
        mock.AddObject(path, 'org.freedesktop.portal.Request', {}, [('Close', '', '', '')])
        results = {}
        if parameters.get('uri'):
            results['uri'] = parameters['uri']

        def answer():
            dbusmock.get_object(path).EmitSignal('org.freedesktop.portal.Request', 'Response', 'ua{sv}',
                                                 [dbus.UInt32(parameters['response']),
                                                  dbus.Dictionary(results, signature='sv')])
            with open(parameters['log'], 'a') as log:
                log.write(json.dumps({'answered': path}) + '\n')
            return False
        GLib.timeout_add(200, answer)
        return dbus.ObjectPath(path)

    mock.portal_screenshot = screenshot
    mock.AddMethods(MAIN_IFACE, [
        ('Screenshot', 'sa{sv}', 'o', 'ret = self.portal_screenshot(*args)'),
        ('PickColor', 'sa{sv}', 'o', 'raise dbus.exceptions.DBusException("not offered", '
                                     'name="org.freedesktop.DBus.Error.NotSupported")'),
    ])
    mock.AddProperties(MAIN_IFACE, {'version': dbus.UInt32(2)})
