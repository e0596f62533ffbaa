# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in of the org.kde.StatusNotifierWatcher that tray hosts run (Plasma, waybar, …),
for python3-dbusmock, with the real signatures: it says a host is registered and keeps the
items that register.

Parameters: log (file; each registered item as a JSON line).
'''
import json

import dbus

BUS_NAME = 'org.kde.StatusNotifierWatcher'
MAIN_OBJ = '/StatusNotifierWatcher'
MAIN_IFACE = 'org.kde.StatusNotifierWatcher'
SYSTEM_BUS = False


def load(mock, parameters):
    items = []

    def register_item(service):
        items.append(str(service))
        with open(parameters['log'], 'a') as log:
            log.write(json.dumps({'method': 'RegisterStatusNotifierItem', 'service': str(service)}) + '\n')
        mock.UpdateProperties(MAIN_IFACE, {'RegisteredStatusNotifierItems': dbus.Array(items, signature='s')})
        mock.EmitSignal(MAIN_IFACE, 'StatusNotifierItemRegistered', 's', [str(service)])

    mock.watcher_register_item = register_item
    mock.AddMethods(MAIN_IFACE, [
        ('RegisterStatusNotifierItem', 's', '', 'self.watcher_register_item(args[0])'),
        ('RegisterStatusNotifierHost', 's', '', ''),
    ])
    mock.AddProperties(MAIN_IFACE, {
        'RegisteredStatusNotifierItems': dbus.Array([], signature='s'),
        'IsStatusNotifierHostRegistered': True,
        'ProtocolVersion': dbus.Int32(0),
    })
