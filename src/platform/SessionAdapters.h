#pragma once

#include <QString>
#include <optional>

struct Desktop;

// The services that differ between display sessions (X11, Wayland); the rest of the
// desktop is the same on both.
class SessionAdapters {
public:
  virtual ~SessionAdapters() = default;
  // Why no capture can be made in this session at all, before any application object
  // exists: none where one may be possible (which way is probed later).
  virtual std::optional<QString> captureUnavailable() const = 0;
  // What a one-shot capture needs of the session: the pointer and the screen capture.
  // Needs a running QGuiApplication.
  virtual void addCaptureServices(Desktop &desktop) = 0;
  // The rest the tray program needs of the session: shortcuts, applications, windows, the
  // selection's snapshot, input events and grabs, window placement and the capture permission.
  // Needs a running QApplication.
  virtual void addTrayServices(Desktop &desktop) = 0;
};
