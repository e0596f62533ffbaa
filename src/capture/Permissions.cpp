// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/Permissions.h"

#include "platform/ScreenCapturePermission.h"
#include "platform/Workspace.h"

// Asks the permission for its settings link and has the workspace open it, skipping a missing link
// and an invalid URL alike.
void Permissions::openScreenRecordingSettings(const ScreenCapturePermission &permission, Workspace &workspace) {
  if (const std::optional<QUrl> link = permission.privacySettingsLink(); link && link->isValid()) {
    workspace.open(*link);
  }
}
