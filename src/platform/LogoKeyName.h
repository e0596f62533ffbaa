// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the desktop in use calls the logo key, the modifier the stored shortcuts name
// "command": Super on GNOME and most desktops, Meta on KDE Plasma. Ctrl, Alt and Shift
// read the same on every Linux desktop.
enum class LogoKeyName { super, meta };
