// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "capture/GrabError.h"
#include "platform/ScreenCaptureService.h"
#include "platform/ScreenInfo.h"

#include <QCoreApplication>
#include <QRectF>
#include <cstdint>

class Settings;

// Turns a request for pixels into an image: a rectangle of one screen, or one window.
// It only prepares the requests for the capture service and converts coordinates; the
// answer always comes on a later turn of the main queue.
class ScreenGrabber {
public:
  ScreenGrabber(ScreenCaptureService &service, Settings &settings,
                qint64 ownProcessID = QCoreApplication::applicationPid());

  // `rect` in global points, expected to lie within `screen.frame`; not clipped. Own
  // windows are left out; the pointer is drawn in when the settings say so.
  void captureArea(const QRectF &rect, const ScreenInfo &screen, GrabCompletion completion);
  // One window by its number, whole, at its own pixel density, without its shadow or
  // the pointer.
  void captureWindow(uint32_t windowID, GrabCompletion completion);

  // The request for an area of `screen`, in global points, and its size in pixels.
  static CaptureConfiguration areaConfiguration(const QRectF &rect, const ScreenInfo &screen, bool showsCursor);
  static CaptureConfiguration windowConfiguration(const ShareableContent::Window &window);
  // points x scale, rounded half away from zero, at least 1.
  static int pixels(double points, double scale);

private:
  ScreenCaptureService &service_;
  Settings &settings_;
  qint64 ownProcessID_;
};
