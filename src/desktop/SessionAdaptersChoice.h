// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/SessionAdapters.h"
#include "platform/linux/SessionKind.h"

#include <memory>

// The adapters of the display session, X11's or Wayland's, with Qt's platform plugin to
// match. Call before the application object is made.
std::unique_ptr<SessionAdapters> makeSessionAdapters(const SessionChoice &display);
