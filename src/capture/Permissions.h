// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class ScreenCapturePermission;
class Workspace;

// The screen-capture permission as the user meets it outside a capture.
namespace Permissions {
// Opens the desktop's settings page for the permission; does nothing where there is none.
void openScreenRecordingSettings(const ScreenCapturePermission &permission, Workspace &workspace);
} // namespace Permissions
