// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/WaylandSurfaces.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Where no layer shell can be reached (GNOME), only the flash stays off the screen: as a
// window it would be placed by the compositor and might take the focus.
TEST(WaylandSurfacesTest, WithoutLayerShellOnlyTheFlashStaysUnseen) {
  const QByteArray display = qgetenv("WAYLAND_DISPLAY");
  qputenv("WAYLAND_DISPLAY", "/nonexistent/vistel-no-compositor");
  WaylandSurfaces surfaces;
  const std::pair<Surfaces::Kind, bool> cases[] = {
      {Surfaces::Kind::flash, true}, {Surfaces::Kind::panel, false}, {Surfaces::Kind::overlay, false}};
  for (const auto &[kind, unseen] : cases) {
    QWidget window;
    surfaces.prepare(window, kind);
    EXPECT_EQ(window.testAttribute(Qt::WA_DontShowOnScreen), unseen) << static_cast<int>(kind);
  }
  if (display.isNull()) {
    qunsetenv("WAYLAND_DISPLAY");
  } else {
    qputenv("WAYLAND_DISPLAY", display);
  }
}

} // namespace
