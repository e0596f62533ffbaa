// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/SessionAdapters.h"

// An X11 session's services: XCB grabs, hot keys, window list and placement.
class X11SessionAdapters : public SessionAdapters {
public:
  std::optional<QString> prepareOneShot(const std::optional<QRect> &screenPixels) override;
  void addCaptureServices(Desktop &desktop) override;
  void addTrayServices(Desktop &desktop) override;
};
