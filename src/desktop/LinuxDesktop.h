// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Desktop.h"

#include <memory>

class SessionAdapters;
struct DesktopSession;

// The real desktop: Qt, the Linux services and those of the session's adapters, each the
// one the session chose. Needs a running QApplication.
std::unique_ptr<Desktop> makeLinuxDesktop(SessionAdapters &adapters, const DesktopSession &session);
