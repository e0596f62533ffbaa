// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

// A keyboard layout as XKB names it (the names a desktop's keyboard settings hold), and
// which of its layouts is in use. Empty names stand for XKB's defaults.
struct KeyboardLayoutNames {
  QString layout;  // "de", or several: "de,us"
  QString variant; // one per layout: "nodeadkeys,"
  QString model;
  QString options;
  uint32_t group = 0; // the layout in use, from 0

  bool operator==(const KeyboardLayoutNames &) const = default;
};
