// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/client/ProtocolObject.h"

#include <QRect>
#include <QString>
#include <cstdint>

struct wl_output;
struct zxdg_output_v1;

// One output of the compositor, as wl_output and xdg-output describe it.
struct WaylandOutput {
  uint32_t globalName = 0;
  ProtocolObject<wl_output> output;
  ProtocolObject<zxdg_output_v1> xdgOutput;
  QString name;  // as the compositor names it (and Qt's QScreen::name())
  QRect logical; // the output's place in the compositor's logical space
  int scale = 1;
};
