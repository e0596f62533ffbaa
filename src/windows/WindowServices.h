// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/LogoKeyName.h"

class Clipboard;
class Pointer;
class ScreenCapturePermission;
class Screens;
class Surfaces;
class Workspace;

// What the program's own windows need of the desktop: where to open (the screen under
// the pointer), the capture permission they report, the user's files and folders, and the
// clipboard (for the lines a compositor's configuration takes), and how the desktop writes
// the logo key.
struct WindowServices {
  Screens &screens;
  Pointer &pointer;
  Surfaces &surfaces;
  ScreenCapturePermission &permission;
  Workspace &workspace;
  Clipboard &clipboard;
  LogoKeyName logoKey;
};
