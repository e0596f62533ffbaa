// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/WaylandContent.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/qt/QtScreens.h"
#include "platform/wayland/client/OutputScales.h"
#include "platform/wayland/windows/CompositorWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

namespace {

// The output that shows the middle of a logical rectangle.
const QScreen *screenShowing(const QRect &rect) {
  // A window across two outputs belongs to the one under its middle: with outputs meeting at x =
  // 1920, a window at x = 1800 and 400 wide has its middle at 1999, so the right one is taken.
  // Null when the middle is on no output, even if an edge still shows.
  for (const QScreen *screen : QGuiApplication::screens()) {
    if (screen->geometry().contains(rect.center())) {
      return screen;
    }
  }
  return nullptr;
}

} // namespace

ShareableContent WaylandContent::shareable(DesktopSession::Windows windows, const OutputScales &scales) {
  ShareableContent content;
  content.applications.push_back({QCoreApplication::applicationPid()});
  for (const QScreen *screen : QGuiApplication::screens()) {
    content.displays.push_back({QtScreens::displayID(*screen)});
  }
  // No answer about windows counts as an empty list, so the displays are still offered.
  for (const SwayWindow &window : compositorWindows(windows).value_or(std::vector<SwayWindow>{})) {
    const QScreen *screen = screenShowing(window.rect);
    // A window whose middle is on no output is listed too, at scale 1.0, but placeOf fails for it
    // while it stays there.
    content.windows.push_back({window.id, QSizeF(window.rect.size()), screen ? scales.of(*screen) : 1.0});
  }
  return content;
}

const QScreen *WaylandContent::screenOf(uint32_t displayID) {
  for (const QScreen *screen : QGuiApplication::screens()) {
    if (QtScreens::displayID(*screen) == displayID) {
      return screen;
    }
  }
  return nullptr;
}

std::variant<WaylandContent::Place, CaptureFailure> WaylandContent::placeOf(const CaptureFilter &filter,
                                                                            const CaptureConfiguration &configuration,
                                                                            DesktopSession::Windows source) {
  if (filter.kind == CaptureFilter::Kind::display) {
    const QScreen *screen = screenOf(filter.displayID);
    if (screen == nullptr) {
      return CaptureFailure{QStringLiteral("The display could not be found.")};
    }
    // Rounded outwards to whole logical units, so nothing asked for is cut off: x from 10.5 to
    // 30.5 becomes 10 to 31.
    const QRectF local = GlobalSpace::current().onScreen(configuration.sourceRect, screen->geometry());
    return Place{screen, local.toAlignedRect()};
  }
  // Asked anew for each capture, so the window is read where it is now, not where it was when
  // listed.
  const std::vector<SwayWindow> windows = compositorWindows(source).value_or(std::vector<SwayWindow>{});
  const auto window =
      std::find_if(windows.begin(), windows.end(), [&](const SwayWindow &w) { return w.id == filter.windowID; });
  // A window that is gone and one whose middle is on no output both end as null, which also keeps
  // the end iterator from being dereferenced below.
  const QScreen *screen = window != windows.end() ? screenShowing(window->rect) : nullptr;
  if (screen == nullptr) {
    return CaptureFailure{QStringLiteral("The window could not be found.")};
  }
  // Clipped first, while both rectangles are in global coordinates, then moved: on a 1920x1080
  // output at (1920, 0), a 400x300 window at (3600, 100) gives 240x300 at (1680, 100).
  return Place{screen, (window->rect & screen->geometry()).translated(-screen->geometry().topLeft())};
}

QImage WaylandContent::fitted(QImage image, const CaptureConfiguration &configuration) {
  const QSize wanted(configuration.width, configuration.height);
  // For 1000x500 asked, 1001x499 is kept and 1002x500 is scaled, so the result may be a pixel off
  // the configured size.
  const bool rounding =
      std::abs(image.width() - wanted.width()) <= 1 && std::abs(image.height() - wanted.height()) <= 1;
  if (!rounding) {
    image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return image;
}
