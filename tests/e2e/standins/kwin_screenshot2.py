# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in of KWin's org.kde.KWin.ScreenShot2 for python3-dbusmock, with the real
signatures. It serves a raw picture of the whole desktop (ARGB32, premultiplied, top-left
at 0,0) through the pipe each call hands over, and logs every call as a JSON line.

Parameters: picture (file of raw pixels), width, height, log (file), outputs ({name: [x, y,
w, h]}), mode: "serve", "refuse" (KWin's NoAuthorized error), "silent" (no answer until the
caller gives up and closes its end of the pipe), "short" (half the announced bytes, then the pipe is closed).
'''
import fcntl
import json
import os
import select
import stat
import threading

import dbus

BUS_NAME = 'org.kde.KWin.ScreenShot2'
MAIN_OBJ = '/org/kde/KWin/ScreenShot2'
MAIN_IFACE = 'org.kde.KWin.ScreenShot2'
SYSTEM_BUS = False

FORMAT_ARGB32_PREMULTIPLIED = 6


def load(mock, parameters):
    with open(parameters['picture'], 'rb') as f:
        picture = f.read()
    width = parameters['width']
    height = parameters['height']
    outputs = parameters.get('outputs', {})
    mode = parameters.get('mode', 'serve')

    def describe(fd):
        kind = 'fifo' if stat.S_ISFIFO(os.fstat(fd).st_mode) else 'other'
        access = fcntl.fcntl(fd, fcntl.F_GETFL) & os.O_ACCMODE
        return kind + ('-write' if access == os.O_WRONLY else '-read')

    def capture(method, arguments, options, pipe, area):
        fd = pipe.take()
        with open(parameters['log'], 'a') as log:
            log.write(json.dumps({'method': method, 'arguments': arguments,
                                  'options': {k: bool(v) for k, v in options.items()},
                                  'pipe': describe(fd)}) + '\n')
        if mode == 'refuse':
            os.close(fd)
            raise dbus.exceptions.DBusException('The process is not authorized to take a screenshot',
                                                name='org.kde.KWin.ScreenShot2.Error.NoAuthorized')
        if mode == 'silent':
            # A pipe's write end reports an error once its reader has closed it.
            waiter = select.poll()
            waiter.register(fd, select.POLLERR)
            waiter.poll(60_000)
            os.close(fd)
            raise dbus.exceptions.DBusException('too late', name='org.kde.KWin.ScreenShot2.Error.Cancelled')
        x, y, w, h = area
        rows = b''.join(picture[((y + row) * width + x) * 4:((y + row) * width + x + w) * 4] for row in range(h))
        if mode == 'short':
            rows = rows[:len(rows) // 2]

        # KWin answers first and writes from another thread.
        def write():
            with os.fdopen(fd, 'wb') as out:
                out.write(rows)
        threading.Thread(target=write).start()
        return dbus.Dictionary({'type': 'raw', 'width': dbus.UInt32(w), 'height': dbus.UInt32(h),
                                'stride': dbus.UInt32(w * 4), 'format': dbus.UInt32(FORMAT_ARGB32_PREMULTIPLIED)},
                               signature='sv')

    mock.kwin_screen = lambda name, options, pipe: capture(
        'CaptureScreen', [str(name)], options, pipe, outputs.get(str(name), [0, 0, width, height]))
    mock.kwin_area = lambda x, y, w, h, options, pipe: capture(
        'CaptureArea', [int(x), int(y), int(w), int(h)], options, pipe, [int(x), int(y), int(w), int(h)])
    mock.AddMethods(MAIN_IFACE, [
        ('CaptureScreen', 'sa{sv}h', 'a{sv}', 'ret = self.kwin_screen(*args)'),
        ('CaptureArea', 'iiuua{sv}h', 'a{sv}', 'ret = self.kwin_area(*args)'),
        ('CaptureWindow', 'sa{sv}h', 'a{sv}', 'raise dbus.exceptions.DBusException("no such window", '
                                               'name="org.kde.KWin.ScreenShot2.Error.InvalidWindow")'),
        ('CaptureInteractive', 'ua{sv}h', 'a{sv}', 'raise dbus.exceptions.DBusException("cancelled", '
                                                   'name="org.kde.KWin.ScreenShot2.Error.Cancelled")'),
    ])
    mock.AddProperties(MAIN_IFACE, {'Version': dbus.UInt32(4)})
