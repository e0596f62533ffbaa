// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/InputGrab.h"

// Records who holds the keyboard and pointer.
class FakeInputGrab : public InputGrab {
public:
  bool take(QWidget &window) override {
    holder = &window;
    ++takes;
    return grantable;
  }
  void release() override {
    holder = nullptr;
    ++releases;
  }

  QWidget *holder = nullptr;
  bool grantable = true;
  int takes = 0;
  int releases = 0;
};
