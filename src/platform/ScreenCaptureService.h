// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

// Coordinates: global points (origin at the bottom-left of the primary screen, y up).

// What the desktop can capture right now.
struct ShareableContent {
  struct Display {
    uint32_t displayID = 0; // the same number as ScreenInfo::displayID
  };
  struct OwningProcess { // a program with windows on screen
    qint64 processID = 0;
  };
  struct Window {
    uint32_t windowID = 0;
    QSizeF contentSize;           // points
    double pointPixelScale = 1.0; // pixels per point
  };
  std::vector<Display> displays;
  std::vector<OwningProcess> applications;
  std::vector<Window> windows;
};

// What one capture takes: a display minus the windows of some applications, or one
// window by itself (without what lies behind or in front of it).
struct CaptureFilter {
  enum class Kind { display, window };
  Kind kind = Kind::display;
  uint32_t displayID = 0;
  std::vector<qint64> excludedProcessIDs;
  uint32_t windowID = 0;

  bool operator==(const CaptureFilter &) const = default;
};

struct CaptureConfiguration {
  // The area of the display to take, in global points. Unused for a window, which is
  // always taken whole.
  QRectF sourceRect;
  int width = 1; // pixels of the image delivered
  int height = 1;
  bool showsCursor = false;
  bool ignoreShadowsSingleWindow = false;

  bool operator==(const CaptureConfiguration &) const = default;
};

// A failure of the capture service, with the text shown to the user.
struct CaptureFailure {
  QString localizedDescription;
  bool operator==(const CaptureFailure &) const = default;
};

// The desktop's screen-capture service. Both requests answer exactly once, on a later
// turn of the main queue.
class ScreenCaptureService {
public:
  using ContentResult = std::variant<ShareableContent, CaptureFailure>;
  using ImageResult = std::variant<QImage, CaptureFailure>;

  virtual ~ScreenCaptureService() = default;
  // Lists displays, applications and windows; with `onScreenWindowsOnly` false, windows
  // that are not on screen are listed too.
  virtual void shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) = 0;
  // One still image of `configuration.width` x `configuration.height` pixels.
  virtual void captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                            std::function<void(ImageResult)> completion) = 0;
};
