// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/CompositorScreenSnapshot.h"

#include <QtDebug>

QImage CompositorScreenSnapshot::atOutputScale(QImage picture, const QRect &logical) {
  // A picture 3840 pixels wide of a rectangle 1920 wide gets the ratio 2. Only widths count, so
  // `logical` must not be empty.
  picture.setDevicePixelRatio(static_cast<double>(picture.width()) / logical.width());
  return picture;
}

QImage CompositorScreenSnapshot::none(const QString &why) {
  qWarning().noquote() << "No picture of the screen:" << why;
  return {};
}
