// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSessionChoice.h"

class SessionAdapters;

// The session choice's questions, put to the real desktop: the process's environment, the
// compositor's globals and the services on the session bus. The bus questions need a running
// QCoreApplication.
DesktopProbes liveDesktopProbes(SessionAdapters &adapters);
