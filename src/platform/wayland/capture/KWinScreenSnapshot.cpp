// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/KWinScreenSnapshot.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/wayland/capture/KWinScreenShot.h"
#include "platform/wayland/capture/ScreencopyLink.h"

QImage KWinScreenSnapshot::take(const QRectF &globalFrame) {
  const QRect logical = GlobalSpace::current().fromGlobal(globalFrame).toAlignedRect();
  KWinScreenShot::Result taken = KWinScreenShot(ScreencopyLink::requestTimeout).captureArea(logical, false);
  if (const auto *problem = std::get_if<KWinScreenShot::Failure>(&taken)) {
    // The area is then read when it is chosen.
    return none(problem->text);
  }
  return atOutputScale(std::get<QImage>(std::move(taken)), logical);
}
