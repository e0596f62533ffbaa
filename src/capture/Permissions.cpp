#include "capture/Permissions.h"

#include "platform/ScreenCapturePermission.h"
#include "platform/Workspace.h"

void Permissions::openScreenRecordingSettings(const ScreenCapturePermission &permission, Workspace &workspace) {
  if (const std::optional<QUrl> link = permission.privacySettingsLink(); link && link->isValid()) {
    workspace.open(*link);
  }
}
