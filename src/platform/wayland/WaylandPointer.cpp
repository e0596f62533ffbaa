/*
 * Finds the pointer through whichever source knows it. While a full-screen window of this
 * application shows, that is Qt; otherwise sway is asked first, then Hyprland, and Qt again when
 * neither answers.
 */
#include "platform/wayland/WaylandPointer.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/wayland/HyprlandIpc.h"
#include "platform/wayland/SwayIpc.h"

#include <QGuiApplication>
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

QPointF WaylandPointer::location() const {
  if (!overOwnWindow()) {
    SwayIpc sway(SwayIpc::socketFromEnvironment());
    if (const std::optional<QRect> output = sway.focusedOutput()) {
      // The middle is taken in floating point: an output at (1920, 0) of 1920x1080 gives (2880,
      // 540) before the conversion to global space.
      return GlobalSpace::current().toGlobal(QRectF(*output).center());
    }
    HyprlandIpc hyprland(HyprlandIpc::socketFromEnvironment());
    if (const std::optional<QPoint> cursor = hyprland.cursorPosition()) {
      return GlobalSpace::current().toGlobal(QPointF(*cursor));
    }
  }
  return QtPointer::location();
}
