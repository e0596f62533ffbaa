#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''What programs say to GNOME Shell on the session bus about notifications, key grabs and
screenshots,
watched as a bus monitor and written as JSON lines to LOG:
  {"kind": "Notify", "sender", "app_name", "replaces_id", "app_icon", "summary", "body",
   "actions", "hints", "expire_timeout", "id"}       a call to org.freedesktop.Notifications,
                                                     once answered ("error" when refused)
  {"kind": "CloseNotification", "sender", "id"}
  {"kind": "ActionInvoked", "id", "action", "sender", "from_server"}
  {"kind": "NotificationClosed", "id", "reason", "sender", "from_server"}
  {"kind": "GrabAccelerators", "sender", "accelerators", "actions"}
                                                     the keys gsd-media-keys has the shell grab
                                                     (GrabAccelerator too), once answered
  {"kind": "Screenshot", "sender"}                   a request to the screenshot portal
"from_server" says whether the signal came from the owner of org.freedesktop.Notifications:
GNOME Shell sends each signal twice, once from the shell itself to its notification service.
A hint is logged with its D-Bus type; "image-data" by its fields and its centre pixel.
Prints "ready" once it watches.

  gnome_bus_log.py LOG
'''
import json
import os
import sys
import threading

from gi.repository import Gio, GLib

NAME = 'org.freedesktop.Notifications'
INTERFACE = 'org.freedesktop.Notifications'
SHELL = 'org.gnome.Shell'
PORTAL = 'org.freedesktop.portal.Screenshot'


def hint(value):
    if value.get_type_string() == '(iiibiiay)':
        width, height, rowstride, has_alpha, bits, channels, data = value.unpack()
        entry = {'width': width, 'height': height, 'rowstride': rowstride, 'has_alpha': has_alpha, 'bits': bits,
                 'channels': channels, 'bytes': len(data)}
        at = (height // 2) * rowstride + (width // 2) * channels
        if 0 <= at and at + 3 <= len(data):
            entry['centre'] = list(data[at:at + 3])
        return ['(iiibiiay)', entry]
    return [value.get_type_string(), value.unpack()]


class Log:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.waiting = {}  # (sender, serial) of a call: its entry until answered
        self.owner = ''

    def write(self, entry):
        with self.lock, open(self.path, 'a') as out:
            out.write(json.dumps(entry) + '\n')

    def call(self, message):
        member = message.get_member()
        body = message.get_body()
        key = (message.get_sender(), message.get_serial())
        if message.get_interface() == PORTAL and member == 'Screenshot':
            self.write({'kind': 'Screenshot', 'sender': message.get_sender()})
            return
        if message.get_interface() == SHELL and body is not None:
            if member == 'GrabAccelerator':
                self.waiting[key] = {'kind': 'GrabAccelerators', 'sender': message.get_sender(),
                                     'accelerators': [body.unpack()[0]]}
            elif member == 'GrabAccelerators':
                self.waiting[key] = {'kind': 'GrabAccelerators', 'sender': message.get_sender(),
                                     'accelerators': [grab[0] for grab in body.unpack()[0]]}
            return
        # Calls the notification service passes on to the shell name it by its unique name.
        if message.get_interface() != INTERFACE or message.get_destination() != NAME or body is None:
            return
        if member == 'Notify':
            app_name, replaces_id, app_icon, summary, text, actions, hints, expire = [
                body.get_child_value(i) for i in range(8)]
            self.waiting[key] = {
                'kind': 'Notify', 'sender': message.get_sender(), 'app_name': app_name.unpack(),
                'replaces_id': replaces_id.unpack(), 'app_icon': app_icon.unpack(), 'summary': summary.unpack(),
                'body': text.unpack(), 'actions': actions.unpack(),
                'hints': {name: hint(hints.lookup_value(name, None)) for name in hints.unpack()},
                'expire_timeout': expire.unpack()}
        elif member == 'CloseNotification':
            self.write({'kind': 'CloseNotification', 'sender': message.get_sender(), 'id': body.unpack()[0]})

    def answer(self, message):
        entry = self.waiting.pop((message.get_destination(), message.get_reply_serial()), None)
        if entry is None:
            return
        if message.get_message_type() == Gio.DBusMessageType.ERROR:
            entry['error'] = message.get_error_name()
        elif entry['kind'] == 'Notify':
            entry['id'] = message.get_body().unpack()[0]
        else:
            answered = message.get_body().unpack()[0]
            entry['actions'] = answered if isinstance(answered, list) else [answered]
        self.write(entry)

    def signal(self, message):
        member = message.get_member()
        body = message.get_body()
        if member == 'NameOwnerChanged' and body is not None and body.unpack()[0] == NAME:
            self.owner = body.unpack()[2]
        elif message.get_interface() == INTERFACE and member in ('ActionInvoked', 'NotificationClosed'):
            first, second = body.unpack()
            entry = {'kind': member, 'id': first, 'sender': message.get_sender(),
                     'from_server': message.get_sender() == self.owner}
            entry['action' if member == 'ActionInvoked' else 'reason'] = second
            self.write(entry)

    def seen(self, message):
        kind = message.get_message_type()
        if kind == Gio.DBusMessageType.METHOD_CALL:
            self.call(message)
        elif kind in (Gio.DBusMessageType.METHOD_RETURN, Gio.DBusMessageType.ERROR):
            self.answer(message)
        elif kind == Gio.DBusMessageType.SIGNAL:
            self.signal(message)


def main():
    if len(sys.argv) != 2:
        print('usage: gnome_bus_log.py LOG', file=sys.stderr)
        sys.exit(1)
    log = Log(sys.argv[1])
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ['DBUS_SESSION_BUS_ADDRESS'],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    log.owner = bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
                              'GetNameOwner', GLib.Variant('(s)', (NAME,)), None, Gio.DBusCallFlags.NONE, 10000,
                              None).unpack()[0]

    def watch(connection, message, incoming):
        if not incoming or message.get_destination() == connection.get_unique_name():
            return message
        log.seen(message)
        # A monitor never answers: what it sees of others goes no further.
        return None

    bus.add_filter(watch)
    rules = ["type='method_call',interface='%s'" % INTERFACE, "type='signal',interface='%s'" % INTERFACE,
             "type='method_call',interface='%s',member='GrabAccelerator'" % SHELL,
             "type='method_call',interface='%s',member='GrabAccelerators'" % SHELL,
             "type='method_call',interface='%s',member='Screenshot'" % PORTAL,
             "type='signal',member='NameOwnerChanged',arg0='%s'" % NAME, "type='method_return'", "type='error'"]
    bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus.Monitoring',
                  'BecomeMonitor', GLib.Variant('(asu)', (rules, 0)), None, Gio.DBusCallFlags.NONE, 10000, None)
    print('ready', flush=True)
    GLib.MainLoop().run()


if __name__ == '__main__':
    main()
