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
  const auto pixels = [scale](double points) { return static_cast<int>(std::round(points * scale)); };
  // The picture's rows run from the top of the frame down.
  const int left = pixels(rect.x() - frame.x());
  const int top = pixels((frame.y() + frame.height()) - (rect.y() + rect.height()));
  const int right = pixels(rect.x() + rect.width() - frame.x());
  const int bottom = pixels((frame.y() + frame.height()) - rect.y());
  const QRect area = QRect(left, top, std::max(1, right - left), std::max(1, bottom - top)).intersected(picture.rect());
  QImage pixelsOfArea = picture.copy(area);
  pixelsOfArea.setDevicePixelRatio(scale);
  return pixelsOfArea;
}

} // namespace FrozenArea
