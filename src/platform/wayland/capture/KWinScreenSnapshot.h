// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/capture/CompositorScreenSnapshot.h"

// What KWin's outputs show, read through its ScreenShot2 interface.
class KWinScreenSnapshot : public CompositorScreenSnapshot {
public:
  QImage take(const QRectF &globalFrame) override;
};
