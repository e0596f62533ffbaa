#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A keyboard, a pointer and a camera for a headless GNOME Shell, which has no input
devices: keys and pointer through mutter's org.gnome.Mutter.RemoteDesktop (one session,
kept while this program runs: mutter ends it when its caller leaves), pictures through the
shell's org.gnome.Shell.Screenshot, which serves only a few names of GNOME's own: this
program owns one of them, org.gnome.Screenshot.

  gnome_remote.py FIFO
reads commands from the named pipe FIFO (opened again after each writer), one a line:
  tap CODE...     presses the evdev key codes in order, then releases them in reverse
  move X Y        the pointer to the point (X, Y) of the stage
  press           the left button; release lets it go
  picture PATH    writes the stage as the shell shows it, without the pointer, to PATH
  mark TEXT       prints TEXT on stdout once everything before was handled
Prints "ready" once the session takes keys. Ends at a command it cannot read (one line on
stderr, exit code 1) or when the shell goes.
'''
import sys
import time

from gi.repository import Gio, GLib

REMOTE = 'org.gnome.Mutter.RemoteDesktop'
SESSION = REMOTE + '.Session'
BTN_LEFT = 0x110
KEY_LEFTSHIFT = 42
# Farther than any stage is wide: a move this far ends in the top left corner.
CORNER = -100000.0


def fail(message):
    print('gnome_remote: ' + message, file=sys.stderr, flush=True)
    sys.exit(1)


class Remote:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.session = self.call(REMOTE, '/org/gnome/Mutter/RemoteDesktop', REMOTE, 'CreateSession').unpack()[0]
        self.call(REMOTE, self.session, SESSION, 'Start')
        # Mutter drops the first key of a session: one that types nothing, and a moment for it.
        self.key(KEY_LEFTSHIFT, True)
        self.key(KEY_LEFTSHIFT, False)
        time.sleep(0.5)
        # Relative motion only (absolute needs a screen cast): from a known corner on.
        self.motion(CORNER, CORNER)
        self.x, self.y = 0.0, 0.0
        reply = self.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'RequestName',
                          GLib.Variant('(su)', ('org.gnome.Screenshot', 4)))
        if reply.unpack()[0] not in (1, 4):
            fail('cannot own org.gnome.Screenshot')

    def call(self, name, path, interface, method, arguments=None):
        return self.bus.call_sync(name, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, 10000,
                                  None)

    def key(self, code, pressed):
        self.call(REMOTE, self.session, SESSION, 'NotifyKeyboardKeycode', GLib.Variant('(ub)', (code, pressed)))

    def motion(self, dx, dy):
        self.call(REMOTE, self.session, SESSION, 'NotifyPointerMotionRelative', GLib.Variant('(dd)', (dx, dy)))

    def move(self, x, y):
        self.motion(x - self.x, y - self.y)
        self.x, self.y = x, y

    def button(self, pressed):
        self.call(REMOTE, self.session, SESSION, 'NotifyPointerButton', GLib.Variant('(ib)', (BTN_LEFT, pressed)))

    def picture(self, path):
        taken = self.call('org.gnome.Shell.Screenshot', '/org/gnome/Shell/Screenshot', 'org.gnome.Shell.Screenshot',
                          'Screenshot', GLib.Variant('(bbs)', (False, False, path)))
        if not taken.unpack()[0]:
            fail('the shell took no picture for ' + path)


def handle(remote, line):
    words = line.split()
    if not words:
        return
    command, rest = words[0], words[1:]
    try:
        if command == 'tap' and rest:
            codes = [int(word) for word in rest]
            for code in codes:
                remote.key(code, True)
            for code in reversed(codes):
                remote.key(code, False)
        elif command == 'move' and len(rest) == 2:
            remote.move(float(rest[0]), float(rest[1]))
        elif command in ('press', 'release') and not rest:
            remote.button(command == 'press')
        elif command == 'picture' and len(rest) == 1:
            remote.picture(rest[0])
        elif command == 'mark':
            print(line.strip()[len('mark'):].strip(), flush=True)
        else:
            fail('cannot read the command ' + line.strip())
    except ValueError:
        fail('cannot read the numbers of ' + line.strip())
    except GLib.Error as error:
        fail(line.strip() + ': ' + error.message)


def main():
    if len(sys.argv) != 2:
        fail('usage: gnome_remote.py FIFO')
    try:
        remote = Remote()
    except GLib.Error as error:
        fail('no remote desktop session: ' + error.message)
    print('ready', flush=True)
    while True:
        with open(sys.argv[1]) as commands:
            for line in commands:
                handle(remote, line)


if __name__ == '__main__':
    main()
