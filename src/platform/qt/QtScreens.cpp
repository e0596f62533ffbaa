// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtScreens.h"

#include "platform/qt/GlobalSpace.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

ScreenInfo describe(const QScreen &screen, const GlobalSpace &space) {
  ScreenInfo info;
  info.frame = space.toGlobal(QRectF(screen.geometry()));
  info.visibleFrame = space.toGlobal(QRectF(screen.availableGeometry()));
  info.backingScaleFactor = screen.devicePixelRatio();
  info.displayID = QtScreens::displayID(screen);
  info.name = screen.name();
  return info;
}

} // namespace

// A number that stays the same for an output while it is connected: derived from its
// name, never from its position in the list.
uint32_t QtScreens::displayID(const QScreen &screen) {
  const QByteArray name = screen.name().toUtf8();
  uint32_t hash = 2166136261U;
  for (const char c : name) {
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619U;
  }
  return hash == 0 ? 1 : hash;
}

std::vector<ScreenInfo> QtScreens::screens() const {
  const GlobalSpace space = GlobalSpace::current();
  std::vector<ScreenInfo> result;
  const QScreen *primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) {
    result.push_back(describe(*primary, space));
  }
  for (const QScreen *screen : QGuiApplication::screens()) {
    if (screen != primary) {
      result.push_back(describe(*screen, space));
    }
  }
  return result;
}

std::optional<ScreenInfo> QtScreens::mainScreen() const {
  const QScreen *primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) {
    return std::nullopt;
  }
  return describe(*primary, GlobalSpace::current());
}
