// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenSnapshot.h"

#include <QRect>

// What the outputs show on a Wayland session, whichever way the compositor's pixels are
// read. A Wayland client cannot see through its own windows to other clients' pixels, so
// the selection always shows this picture, frozen at the moment it was taken, and areas
// are cut from it.
class CompositorScreenSnapshot : public ScreenSnapshot {
public:
  bool composites() const final { return false; }
  bool selectsFromPicture() const final { return true; }
  // A picture through KWin or the portal is asked for when a selection starts, never ahead.
  void prepare() override {}

protected:
  // `picture` of the logical rectangle `logical`, told its device pixels per logical one:
  // the output's scale, whatever Qt makes of it.
  static QImage atOutputScale(QImage picture, const QRect &logical);
  // No picture, and the reason in the log: the overlay then shows the desktop live.
  static QImage none(const QString &why);
};
