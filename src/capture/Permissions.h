#pragma once

class ScreenCapturePermission;
class Workspace;

// The screen-capture permission as the user meets it outside a capture.
namespace Permissions {
// Opens the desktop's settings page for the permission; does nothing where there is none.
void openScreenRecordingSettings(const ScreenCapturePermission &permission, Workspace &workspace);
} // namespace Permissions
