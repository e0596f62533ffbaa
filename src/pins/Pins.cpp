// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pins/Pins.h"

#include "annotate/PictureFile.h"
#include "pins/PinWindow.h"
#include "platform/Pointer.h"
#include "platform/Screens.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A new pin is never larger than this share of the screen it opens on.
constexpr double largestShare = 0.8;

} // namespace

Pins::Pins(Services services) : services_(services) {}

Pins::~Pins() {
  // Not a last pin closing: the pins go with their owner, unannounced.
  for (PinWindow *window : std::exchange(windows_, {})) {
    disconnect(window, nullptr, this, nullptr);
    delete window;
  }
}

void Pins::pin(const QImage &picture) {
  const std::optional<ScreenInfo> screen = services_.screens.screenContaining(services_.pointer.location());
  const double scale = screen ? std::max(1.0, screen->backingScaleFactor) : 1.0;
  const QSizeF points = QSizeF(picture.size()) / scale;
  const QRectF area = !screen                          ? QRectF(QPointF(), points)
                      : screen->visibleFrame.isEmpty() ? screen->frame
                                                       : screen->visibleFrame;
  const double zoom = PinPlan::fittingZoom(points, area.size() * largestShare);
  QRectF frame(QPointF(), points * zoom);
  frame.moveCenter(area.center());
  frame.moveTopLeft(QPointF(std::round(frame.x()), std::round(frame.y())));
  // Each later pin a step right and down (down is less y in global space), eight steps at most.
  const double step = cascade * (placed_ % 8);
  frame.translate(step, -step);
  auto *window =
      new PinWindow({services_.surfaces, services_.clipboard}, picture, PinPlan(points, frame.topLeft(), zoom));
  connect(window, &QObject::destroyed, this, [this, window] {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    if (windows_.empty()) {
      placed_ = 0;
      if (onLastClosed) {
        onLastClosed();
      }
    }
  });
  windows_.push_back(window);
  ++placed_;
  window->show();
}

std::optional<QString> Pins::pinFile(const QString &path) {
  const auto checked = PictureFile::check(path);
  if (const QString *problem = std::get_if<QString>(&checked)) {
    return *problem;
  }
  auto decoded = PictureFile::decode(std::get<PictureFile::Checked>(checked), services_.pictureDecoder);
  if (const QString *problem = std::get_if<QString>(&decoded)) {
    return *problem;
  }
  pin(std::get<QImage>(decoded));
  return std::nullopt;
}
