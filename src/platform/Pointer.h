// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <cstdint>

// Coordinates: global points (origin at the bottom-left of the primary screen, y up).

// The pointer and the keyboard modifiers, read as current state.
class Pointer {
public:
  virtual ~Pointer() = default;
  virtual QPointF location() const = 0;
  // ModifierFlags held now.
  virtual uint64_t modifierFlags() const = 0;
};
