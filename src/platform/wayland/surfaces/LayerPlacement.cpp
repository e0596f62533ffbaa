// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/LayerPlacement.h"

#include <limits>

namespace {

// Picks the output for a frame and turns the frame's position into margins from that output's
// corner. One pass ranks the outputs by the area they share with the frame, and the distance to
// the frame's centre settles ties.
qint64 area(const QRect &rect) {
  return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// How far `point` lies outside `rect` (0 inside), squared.
qint64 distanceSquared(const QRect &rect, const QPoint &point) {
  const qint64 dx = point.x() < rect.left() ? rect.left() - point.x() : std::max(0, point.x() - rect.right());
  const qint64 dy = point.y() < rect.top() ? rect.top() - point.y() : std::max(0, point.y() - rect.bottom());
  return dx * dx + dy * dy;
}

} // namespace

std::optional<LayerPlacement> LayerPlacement::of(const QRect &frame, const std::vector<QRect> &outputs) {
  if (outputs.empty() || frame.isEmpty()) {
    return std::nullopt;
  }
  size_t best = 0;
  qint64 bestArea = -1;
  qint64 bestDistance = std::numeric_limits<qint64>::max();
  for (size_t i = 0; i < outputs.size(); ++i) {
    const qint64 covered = area(frame.intersected(outputs[i]));
    const qint64 distance = distanceSquared(outputs[i], frame.center());
    // Where nothing overlaps, each area is 0 and the nearest output wins; if the distances are
    // equal too, the earlier one stays. The start value of -1 lets the first output win even with
    // area 0.
    if (covered > bestArea || (covered == bestArea && distance < bestDistance)) {
      best = i;
      bestArea = covered;
      bestDistance = distance;
    }
  }
  const QRect &output = outputs[best];
  return LayerPlacement{best, frame.top() - output.top(), frame.left() - output.left(), frame.size()};
}
