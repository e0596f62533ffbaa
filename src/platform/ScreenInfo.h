// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>

// Coordinates: global points (origin at the bottom-left of the primary screen, y up).

// One screen.
struct ScreenInfo {
  QRectF frame;
  QRectF visibleFrame; // without panels and docks
  double backingScaleFactor = 1.0;
  uint32_t displayID = 0; // stable per output
  QString name;

  bool operator==(const ScreenInfo &) const = default;
};

// The containment rule used everywhere: minimum edges inside, maximum edges outside.
inline bool rectContainsPoint(const QRectF &r, const QPointF &p) {
  return r.width() > 0 && r.height() > 0 && p.x() >= r.left() && p.x() < r.left() + r.width() &&
         p.y() >= r.top() && p.y() < r.top() + r.height();
}
