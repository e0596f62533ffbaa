// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/ImageFormat.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

class ImageEncoder;
class MainQueue;
class Pointer;
class ScreenCaptureService;
class Screens;
class Workspace;

// One capture written to a file the caller names, outside the tray: no card, no sound,
// no clipboard, no history. The pointer is left out.
class OneShotCapture {
public:
  struct Request {
    // Global points, inside one screen; none: the whole screen under the pointer.
    std::optional<QRectF> area;
    ImageFormat format = ImageFormat::png;
    QString output;
  };
  // Nothing when the file was written, else the one line the user reads.
  using Completion = std::function<void(std::optional<QString> error)>;

  struct Services {
    MainQueue &mainQueue;
    Screens &screens;
    Pointer &pointer;
    ScreenCaptureService &screenCapture;
    ImageEncoder &imageEncoder;
    Workspace &workspace;
  };

  explicit OneShotCapture(Services services);

  // Answers on a later turn of the main queue.
  void run(const Request &request, Completion completion);

private:
  void write(const QImage &image, const Request &request, const Completion &completion);

  Services services_;
};
