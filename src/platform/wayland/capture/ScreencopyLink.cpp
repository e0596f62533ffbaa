// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/ScreencopyLink.h"

// Lends a raw pointer to the kept connection, valid until a later call finds it unusable or
// adopt() replaces it. A failed attempt leaves none, so the next call connects again.
std::variant<Screencopy *, QString> ScreencopyLink::connection() {
  if (screencopy_ && screencopy_->usable()) {
    return screencopy_.get();
  }
  screencopy_.reset();
  auto made = Screencopy::connect(requestTimeout);
  if (auto *problem = std::get_if<QString>(&made)) {
    return *problem;
  }
  screencopy_ = std::move(std::get<std::unique_ptr<Screencopy>>(made));
  return screencopy_.get();
}

void ScreencopyLink::adopt(std::unique_ptr<Screencopy> made) {
  screencopy_ = std::move(made);
}
