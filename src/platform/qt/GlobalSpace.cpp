// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/GlobalSpace.h"

#include <QGuiApplication>
#include <QScreen>

// Builds the converter from the primary screen as it is at the call; without one, origin and flip
// are 0.
GlobalSpace GlobalSpace::current() {
  const QScreen *primary = QGuiApplication::primaryScreen();
  return GlobalSpace(primary != nullptr ? QRectF(primary->geometry()) : QRectF());
}
