// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Pointer.h"

// Reports the pointer position and modifier flags a test assigns, starting at the origin with no
// flags.
class FakePointer : public Pointer {
public:
  QPointF location() const override { return position; }
  uint64_t modifierFlags() const override { return flags; }

  QPointF position;
  uint64_t flags = 0;
};
