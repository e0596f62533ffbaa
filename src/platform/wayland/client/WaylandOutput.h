// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/client/OutputScale.h"
#include "platform/wayland/client/ProtocolObject.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

struct wl_output;
struct zxdg_output_v1;

// One output of the compositor, as wl_output and xdg-output describe it.
struct WaylandOutput {
  uint32_t globalName = 0;
  ProtocolObject<wl_output> output;
  ProtocolObject<zxdg_output_v1> xdgOutput;
  QString name;          // as the compositor names it (and Qt's QScreen::name())
  QRect logical;         // the output's place in the compositor's logical space
  QSize modePixels;      // the current mode, before the output's transform
  int32_t transform = 0; // wl_output's, normal by default
  int bufferScale = 1;   // wl_output.scale: the whole number the compositor asks buffers to have

  // Device pixels per logical pixel, fractions included.
  double scale() const { return OutputScale::of(modePixels, transform, logical.size(), bufferScale); }
};
