// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QKeyEvent;

namespace X11KeyboardMap {
// The keysym on the key's first level in the X server's keyboard map, which names the key
// whatever Shift makes it type (Shift+5 reports "percent"); the event's own keysym where
// there is no X connection.
quint32 unshiftedKeysym(const QKeyEvent &key);
} // namespace X11KeyboardMap
