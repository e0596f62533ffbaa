#pragma once

#include "platform/Desktop.h"
#include "platform/linux/SessionKind.h"

#include <QRect>
#include <QRectF>
#include <memory>
#include <optional>

struct CaptureAccess;

// The few real services a one-shot capture from the command line needs: the main
// queue, screens, pointer, screen capture, image encoder and files, those of the X11 or
// the Wayland session. Quick to set up; needs a running QGuiApplication. On Wayland the
// capture notes the desktop's refusals in `access` (made here when none is given).
std::unique_ptr<Desktop> makeCaptureOnlyDesktop(SessionKind session, std::shared_ptr<CaptureAccess> access = nullptr);

// Why no capture can be made in this session at all, before any application object
// exists: none where one may be possible (which way is probed later).
std::optional<QString> captureUnavailable(SessionKind session);

// A rectangle in X11 screen pixels (origin top-left of the desktop, y down) in global points.
QRectF globalRectOfScreenPixels(const QRect &pixels);
