// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pins/PinPlan.h"

#include <algorithm>
#include <cmath>

namespace {

size_t indexOf(double zoom) {
  const auto *nearest =
      std::min_element(PinPlan::zoomSteps.begin(), PinPlan::zoomSteps.end(),
                       [zoom](double a, double b) { return std::abs(a - zoom) < std::abs(b - zoom); });
  return size_t(nearest - PinPlan::zoomSteps.begin());
}

} // namespace

PinPlan::PinPlan(QSizeF picture, QPointF origin, double zoom)
    : zoomIndex_(indexOf(zoom)), picture_(picture), origin_(origin) {}

double PinPlan::fittingZoom(QSizeF picture, QSizeF room) {
  double fitting = zoomSteps.front();
  for (const double step : zoomSteps) {
    if (step <= 1 && picture.width() * step <= room.width() && picture.height() * step <= room.height()) {
      fitting = step;
    }
  }
  return fitting;
}

bool PinPlan::zoomBy(int notches, QPointF at) {
  size_t wanted = zoomIndex_;
  if (notches > 0) {
    wanted = std::min(zoomSteps.size() - 1, zoomIndex_ + size_t(notches));
  } else if (notches < 0) {
    wanted = zoomIndex_ - std::min(zoomIndex_, size_t(-notches));
    // Zoomed out no further than a pin still easy to grab, unless it is that small already.
    const double shorter = std::min(picture_.width(), picture_.height());
    while (wanted < zoomIndex_ && shorter * zoomSteps.at(wanted) < leastSide) {
      ++wanted;
    }
  }
  if (wanted == zoomIndex_) {
    return false;
  }
  const QSizeF before = size();
  const QPointF within((at.x() - origin_.x()) / before.width(), (at.y() - origin_.y()) / before.height());
  zoomIndex_ = wanted;
  const QSizeF after = size();
  // On whole points, so that the window is as large as the picture shows.
  const QPointF origin = at - QPointF(within.x() * after.width(), within.y() * after.height());
  origin_ = QPointF(std::round(origin.x()), std::round(origin.y()));
  if (pressedAt_) {
    press(*pressedAt_);
  }
  return true;
}

bool PinPlan::fadeBy(int notches) {
  // Counted in whole steps, so that the limits are met exactly.
  const long steps = std::lround(opacity_ / opacityStep) + notches;
  const double wanted = std::clamp(double(steps) * opacityStep, leastOpacity, 1.0);
  if (std::abs(wanted - opacity_) < 1e-9) {
    return false;
  }
  opacity_ = wanted;
  return true;
}

void PinPlan::press(QPointF at) {
  pressedAt_ = at;
  originAtPress_ = origin_;
}

bool PinPlan::dragTo(QPointF at) {
  if (!pressedAt_) {
    return false;
  }
  const QPointF wanted = originAtPress_ + (at - *pressedAt_);
  if (wanted == origin_) {
    return false;
  }
  origin_ = wanted;
  return true;
}
