// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Pointer.h"

#include <Qt>

// The pointer through QCursor and the modifiers through the keyboard's current state.
class QtPointer : public Pointer {
public:
  QPointF location() const override;
  uint64_t modifierFlags() const override;

  static uint64_t flagsFromQt(Qt::KeyboardModifiers modifiers);
};
