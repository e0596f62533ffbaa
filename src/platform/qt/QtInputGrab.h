// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/InputGrab.h"

#include <QPointer>
#include <QWidget>

// Keyboard and pointer grabs through Qt's windows (active X grabs on X11).
class QtInputGrab : public InputGrab {
public:
  // Whether the window system lets a client grab input for an ordinary window. Wayland
  // does not: there the compositor gives the activated full-screen overlay the keyboard,
  // and the grab stays within the application.
  enum class WindowGrabs { offered, none };
  explicit QtInputGrab(WindowGrabs windowGrabs = WindowGrabs::offered) : windowGrabs_(windowGrabs) {}

  bool take(QWidget &window) override;
  void release() override;

private:
  WindowGrabs windowGrabs_;
  QPointer<QWidget> holder_;
};
