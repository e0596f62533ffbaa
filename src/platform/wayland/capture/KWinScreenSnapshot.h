// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenSnapshot.h"

// What KWin's outputs show, read through its ScreenShot2 interface: the selection shows
// this picture, frozen at the moment it was taken, and areas are cut from it.
class KWinScreenSnapshot : public ScreenSnapshot {
public:
  bool composites() const override { return false; }
  bool selectsFromPicture() const override { return true; }
  QImage take(const QRectF &globalFrame) override;
};
