# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in of the desktop's notification server (org.freedesktop.Notifications, as GNOME
Shell serves it) for python3-dbusmock, with the real signatures of the Desktop
Notifications interface. Every call is logged as a JSON line; a hint is logged with its
D-Bus type, and the "image-data" hint by its fields, the signature of its structure and the
colour of its centre pixel.

Parameters: log (file), capabilities (list of strings GetCapabilities answers).
The test plays the user with app.vistel.StandIn.Invoke(id, action_key): like GNOME Shell it
emits ActionInvoked, then closes the notification (NotificationClosed, reason 2).
'''
import json

import dbus

BUS_NAME = 'org.freedesktop.Notifications'
MAIN_OBJ = '/org/freedesktop/Notifications'
MAIN_IFACE = 'org.freedesktop.Notifications'
SYSTEM_BUS = False

EXPIRED, DISMISSED, CLOSED_BY_CALL = 1, 2, 3


def type_code(value):
    # dbus.Boolean and dbus.Byte are ints too: the narrower types first.
    for kind, code in ((dbus.Boolean, 'b'), (dbus.Byte, 'y'), (dbus.Int32, 'i'), (dbus.UInt32, 'u'),
                       (dbus.String, 's'), (dbus.ByteArray, 'ay')):
        if isinstance(value, kind):
            return code
    if isinstance(value, dbus.Array):
        return 'a' + (value.signature or '?')
    if isinstance(value, dbus.Struct):
        return '(' + ''.join(type_code(v) for v in value) + ')'
    return '?'


def describe_image(value):
    width, height, rowstride, has_alpha, bits, channels, data = value
    data = bytes(bytearray(int(b) for b in data))
    entry = {'signature': type_code(value), 'width': int(width), 'height': int(height),
             'rowstride': int(rowstride), 'has_alpha': bool(has_alpha), 'bits': int(bits),
             'channels': int(channels), 'bytes': len(data)}
    at = (int(height) // 2) * int(rowstride) + (int(width) // 2) * int(channels)
    if 0 <= at and at + 3 <= len(data):
        entry['centre'] = list(data[at:at + 3])
    return entry


def load(mock, parameters):
    state = {'next': 1, 'live': set()}

    def log(entry):
        with open(parameters['log'], 'a') as out:
            out.write(json.dumps(entry) + '\n')

    def notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        logged_hints = {}
        for key, value in hints.items():
            if str(key) == 'image-data':
                logged_hints[str(key)] = describe_image(value)
            else:
                code = type_code(value)
                plain = bool(value) if code == 'b' else int(value) if code in 'yiu' else str(value)
                logged_hints[str(key)] = [code, plain]
        # As GNOME Shell does: a live notification is replaced in place, else a new one comes.
        if int(replaces_id) in state['live']:
            nid = int(replaces_id)
        else:
            nid = state['next']
            state['next'] += 1
        state['live'].add(nid)
        log({'method': 'Notify', 'app_name': str(app_name), 'replaces_id': int(replaces_id),
             'app_icon': str(app_icon), 'summary': str(summary), 'body': str(body),
             'actions': [str(a) for a in actions], 'hints': logged_hints,
             'expire_timeout': int(expire_timeout), 'id': nid})
        return dbus.UInt32(nid)

    def close(nid):
        log({'method': 'CloseNotification', 'id': int(nid)})
        if int(nid) in state['live']:
            state['live'].discard(int(nid))
            mock.EmitSignal(MAIN_IFACE, 'NotificationClosed', 'uu', [dbus.UInt32(nid), dbus.UInt32(CLOSED_BY_CALL)])

    def invoke(nid, key):
        log({'method': 'Invoke', 'id': int(nid), 'key': str(key)})
        mock.EmitSignal(MAIN_IFACE, 'ActionInvoked', 'us', [dbus.UInt32(nid), dbus.String(key)])
        state['live'].discard(int(nid))
        mock.EmitSignal(MAIN_IFACE, 'NotificationClosed', 'uu', [dbus.UInt32(nid), dbus.UInt32(DISMISSED)])

    def capabilities():
        log({'method': 'GetCapabilities'})
        return dbus.Array(parameters.get('capabilities', []), signature='s')

    mock.standin_notify = notify
    mock.standin_close = close
    mock.standin_invoke = invoke
    mock.standin_capabilities = capabilities
    mock.AddMethods(MAIN_IFACE, [
        ('Notify', 'susssasa{sv}i', 'u', 'ret = self.standin_notify(*args)'),
        ('CloseNotification', 'u', '', 'self.standin_close(args[0])'),
        ('GetCapabilities', '', 'as', 'ret = self.standin_capabilities()'),
        ('GetServerInformation', '', 'ssss', 'ret = ("gnome-shell", "GNOME", "43.0", "1.2")'),
    ])
    mock.AddMethod('app.vistel.StandIn', 'Invoke', 'us', '', 'self.standin_invoke(*args)')
