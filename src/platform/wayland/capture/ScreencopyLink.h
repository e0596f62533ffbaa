// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/capture/Screencopy.h"

#include <QString>
#include <chrono>
#include <memory>
#include <variant>

// The one screencopy connection of the process, made on first use and made again after
// the compositor dropped it. Shared by the adapters that read the screen.
class ScreencopyLink {
public:
  // How long any one request to the compositor may take.
  static constexpr std::chrono::milliseconds requestTimeout{5000};

  // The connection, or why there is none now.
  std::variant<Screencopy *, QString> connection();
  // Takes a connection made before, to use from now on.
  void adopt(std::unique_ptr<Screencopy> made);

private:
  std::unique_ptr<Screencopy> screencopy_;
};
