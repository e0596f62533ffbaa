// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"
#include "platform/ScreenCaptureService.h"

#include <QRect>
#include <variant>

class OutputScales;
class QScreen;

// What a Wayland session offers to capture, the same whichever way the pixels are read.
namespace WaylandContent {
// The outputs, this process and the windows the compositor tells of through `windows`, each
// window at the scale of the output showing it.
ShareableContent shareable(DesktopSession::Windows windows, const OutputScales &scales);
// The output with the display id; none when it is gone.
const QScreen *screenOf(uint32_t displayID);

// What one capture reads: an output and a part of it, in logical coordinates relative to
// the output's top-left.
struct Place {
  const QScreen *screen = nullptr;
  QRect region;
};
// The place a filter and configuration ask for: a rectangle of a display, or the part of
// its output a window covers (the output showing its middle), whatever lies over it.
std::variant<Place, CaptureFailure> placeOf(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                            DesktopSession::Windows windows);
// A picture whose size is not the one asked for, fitted to it. One pixel more or less each
// way is the compositor's own rounding of a fractional scale: such a picture shows the
// screen's pixels as they are, and stays as it is.
QImage fitted(QImage image, const CaptureConfiguration &configuration);
} // namespace WaylandContent
