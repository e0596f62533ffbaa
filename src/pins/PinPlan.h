// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <optional>

// Where a pinned picture lies, how large and how opaque it is, and how the wheel and a drag
// change that. Frames and points are global (any one orientation: only differences count).
class PinPlan {
public:
  // The zoom of each wheel notch, 1 showing the picture at its own size.
  static constexpr std::array<double, 12> zoomSteps{0.1, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1, 1.25, 1.5, 2, 3, 4};
  // Each notch with Ctrl changes the opacity by this much, never below the least.
  static constexpr double opacityStep = 0.1;
  static constexpr double leastOpacity = 0.2;
  // A pin zoomed out keeps at least this many points on its shorter side.
  static constexpr double leastSide = 24;

  // `picture`: its size in points at a zoom of 1; `origin`: the corner of its frame with the
  // least coordinates; `zoom`: the nearest step is taken.
  PinPlan(QSizeF picture, QPointF origin, double zoom = 1);

  // The largest step up to 1 at which `picture` fits into `room`.
  static double fittingZoom(QSizeF picture, QSizeF room);

  QRectF frame() const { return {origin_, size()}; }
  QSizeF size() const { return picture_ * zoom(); }
  double zoom() const { return zoomSteps.at(zoomIndex_); }
  double opacity() const { return opacity_; }

  // `notches` of the wheel (up is positive) zoom in or out around `at`, which stays on the
  // same spot of the picture; false when no step is left that way.
  bool zoomBy(int notches, QPointF at);
  // Up is more opaque; false at the limits.
  bool fadeBy(int notches);

  // The left button went down at `at`: the pin follows the pointer until released.
  void press(QPointF at);
  // The pointer is at `at`; true when the pin moved.
  bool dragTo(QPointF at);
  void release() { pressedAt_.reset(); }
  bool dragging() const { return pressedAt_.has_value(); }

private:
  size_t zoomIndex_ = 0;
  QSizeF picture_;
  QPointF origin_;
  double opacity_ = 1;
  std::optional<QPointF> pressedAt_;
  QPointF originAtPress_;
};
