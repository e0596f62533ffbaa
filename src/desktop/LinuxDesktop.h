// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Desktop.h"

#include <memory>

class SessionAdapters;

// The real desktop: Qt, the Linux services and those of the session's adapters.
// Needs a running QApplication.
std::unique_ptr<Desktop> makeLinuxDesktop(SessionAdapters &session);
