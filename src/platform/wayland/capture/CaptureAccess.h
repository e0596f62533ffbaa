// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether the desktop refused the last capture request: shared by the capture service,
// which learns it, and the permission, which reports and clears it.
struct CaptureAccess {
  bool refused = false;
};
