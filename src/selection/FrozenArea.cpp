// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/FrozenArea.h"

#include <algorithm>
#include <cmath>

namespace FrozenArea {

QImage cut(const QImage &picture, const QRectF &rect, const QRectF &frame) {
  if (picture.isNull() || frame.width() <= 0) {
    return {};
  }
  // Pixels per point, as the picture was taken: Qt may not know the output's true scale.
  const double scale = picture.width() / frame.width();
  // As a compositor shows an area at a fractional scale (and grim pictures it): its origin
  // and its size each scaled and cut down to whole pixels. The slack keeps a scale that is
  // a ratio of whole numbers from landing a hair below a whole pixel.
  const auto pixels = [scale](double points) { return static_cast<int>(std::floor(points * scale + 1e-6)); };
  // The picture's rows run from the top of the frame down.
  const int left = pixels(rect.x() - frame.x());
  const int top = pixels((frame.y() + frame.height()) - (rect.y() + rect.height()));
  const QRect area = QRect(left, top, std::max(1, pixels(rect.width())), std::max(1, pixels(rect.height())))
                         .intersected(picture.rect());
  QImage pixelsOfArea = picture.copy(area);
  pixelsOfArea.setDevicePixelRatio(scale);
  return pixelsOfArea;
}

} // namespace FrozenArea
