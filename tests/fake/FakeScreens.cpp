// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeScreens.h"

// Appends a screen and fills in its defaults: the second one added is named screen-2 and, with
// displayID 0, gets id 2. The returned reference holds only until the list next grows.
ScreenInfo &FakeScreens::add(const QRectF &frame, double scale, uint32_t displayID) {
  ScreenInfo info;
  info.frame = frame;
  info.visibleFrame = frame;
  info.backingScaleFactor = scale;
  info.displayID = displayID != 0 ? displayID : static_cast<uint32_t>(list.size() + 1);
  info.name = QStringLiteral("screen-%1").arg(list.size() + 1);
  list.push_back(info);
  return list.back();
}
