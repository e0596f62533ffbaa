// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/WaylandPointer.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/wayland/windows/HyprlandIpc.h"
#include "platform/wayland/windows/SwayIpc.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace {

// Qt follows the pointer while a full-screen window of this application (the selection)
// lies under it.
bool overOwnWindow() {
  const QWindowList windows = QGuiApplication::topLevelWindows();
  return std::any_of(windows.begin(), windows.end(), [](const QWindow *window) {
    return window->isVisible() && window->visibility() == QWindow::FullScreen;
  });
}

} // namespace

// Uses nothing but its arguments, and the order of the tests is the ranking. With no selection and
// no compositor answer, a last place of (40, 50) wins over the centre of the primary screen.
QPointF WaylandPointer::place(const std::optional<QPointF> &overSelection,
                              const std::optional<QPointF> &compositorPlace,
                              const std::optional<QPointF> &lastOverSelection, const QRectF &primary) {
  if (overSelection) {
    return *overSelection;
  }
  if (compositorPlace) {
    return *compositorPlace;
  }
  if (lastOverSelection) {
    return *lastOverSelection;
  }
  return primary.center();
}

QPointF WaylandPointer::location() const {
  std::optional<QPointF> overSelection;
  std::optional<QPointF> compositorPlace;
  if (overOwnWindow()) {
    overSelection = QPointF(QCursor::pos());
    // Kept across calls, so the place is still at hand once the selection has closed.
    lastOverSelection_ = overSelection;
  } else if (compositor_ == DesktopSession::PointerPlace::swayFocusedOutput) {
    // Each call opens a new connection and blocks until sway answers or the default timeout of
    // ask() ends. A failure leaves compositorPlace empty, and place() falls back.
    if (const std::optional<QRect> output = SwayIpc(SwayIpc::socketFromEnvironment()).focusedOutput()) {
      // QRectF gives the true middle: 1920 by 1080 at the origin yields (960, 540), where
      // QRect::center() would round to (959, 539).
      compositorPlace = QRectF(*output).center();
    }
  } else if (compositor_ == DesktopSession::PointerPlace::hyprlandCursor) {
    if (const std::optional<QPoint> cursor = HyprlandIpc(HyprlandIpc::socketFromEnvironment()).cursorPosition()) {
      compositorPlace = QPointF(*cursor);
    }
  }
  const QScreen *primary = QGuiApplication::primaryScreen();
  const QRectF primaryFrame = primary != nullptr ? QRectF(primary->geometry()) : QRectF();
  // Converted last, so all the candidates are compared in toolkit coordinates.
  return GlobalSpace::current().toGlobal(place(overSelection, compositorPlace, lastOverSelection_, primaryFrame));
}
