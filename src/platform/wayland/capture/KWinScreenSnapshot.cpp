// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/KWinScreenSnapshot.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/wayland/capture/KWinScreenShot.h"
#include "platform/wayland/capture/ScreencopyLink.h"

#include <QtDebug>

QImage KWinScreenSnapshot::take(const QRectF &globalFrame) {
  const QRect logical = GlobalSpace::current().fromGlobal(globalFrame).toAlignedRect();
  KWinScreenShot::Result taken = KWinScreenShot(ScreencopyLink::requestTimeout).captureArea(logical, false);
  if (const auto *problem = std::get_if<KWinScreenShot::Failure>(&taken)) {
    // The overlay then shows the desktop live, and the area is read when it is chosen.
    qWarning().noquote() << "No picture of the screen:" << problem->text;
    return {};
  }
  QImage picture = std::get<QImage>(std::move(taken));
  // Device pixels per logical one: the output's scale, whatever Qt makes of it.
  picture.setDevicePixelRatio(static_cast<double>(picture.width()) / logical.width());
  return picture;
}
