// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs one real selection session on the X server and reports on stdout:
//   "ready"                                   every overlay is shown and painted once
//   "area X Y W H screen ID NAME"             the dragged area, global points (y up)
//   "window ID PID X Y W H OWNER|TITLE"       the clicked window, global points (y up)
//   "cancelled"
// Options: --mode area|window (default area), --session-title TEXT. Ends after the result.
// --verbose also reports the window list, every monitored event ("event TYPE key CODE at X,Y")
// and each change of "selection X Y W H" (or "none") and "hover ID" (or "none").
#include "app/DesktopServices.h"
#include "app/Translations.h"
#include "desktop/DesktopSession.h"
#include "desktop/LinuxDesktop.h"
#include "platform/Desktop.h"
#include "platform/EventMonitor.h"
#include "platform/InputEvent.h"
#include "platform/Pointer.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/x11/X11SessionAdapters.h"
#include "selection/OverlayPool.h"
#include "selection/OverlayView.h"
#include "selection/OverlayWindow.h"
#include "selection/SelectionSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <cstdio>

namespace {

void say(const QString &line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

QString rectText(const QRectF &r) {
  return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(const SelectionSession::Result &result) {
  if (const auto *area = result.asArea()) {
    return QStringLiteral("area %1 screen %2 %3")
        .arg(rectText(area->rect))
        .arg(area->screen.displayID)
        .arg(area->screen.name);
  }
  if (const auto *window = result.asWindow()) {
    return QStringLiteral("window %1 %2 %3 %4|%5")
        .arg(window->id)
        .arg(window->pid)
        .arg(rectText(window->frame), window->owner, window->title);
  }
  return QStringLiteral("cancelled");
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const Translations translations;
  QuitOnSignals quitOnSignals;
  const QStringList arguments = QCoreApplication::arguments();
  const qsizetype modeAt = arguments.indexOf(QStringLiteral("--mode"));
  const bool windowMode = modeAt >= 0 && modeAt + 1 < arguments.size() && arguments.at(modeAt + 1) == "window";
  const qsizetype titleAt = arguments.indexOf(QStringLiteral("--session-title"));
  std::optional<QString> title;
  if (titleAt >= 0 && titleAt + 1 < arguments.size()) {
    title = arguments.at(titleAt + 1);
  }

  X11SessionAdapters x11Session;
  std::unique_ptr<Desktop> desktop = makeLinuxDesktop(x11Session, DesktopSession{});
  SelectionSession session(DesktopServices::selection(*desktop), std::make_shared<OverlayPool>(),
                           windowMode ? SelectionSession::Mode::window : SelectionSession::Mode::area, title,
                           [](const SelectionSession::Result &result) {
                             say(describe(result));
                             QCoreApplication::exit(0);
                           });
  if (arguments.contains(QStringLiteral("--verbose"))) {
    // Reports every event the session's monitor would see, first.
    desktop->eventMonitor->addLocalMonitor(~0ULL, [&desktop](const InputEvent &event) {
      const QPointF at = desktop->pointer->location();
      say(QStringLiteral("event %1 key %2 at %3,%4").arg(event.type).arg(event.key.keyCode).arg(at.x()).arg(at.y()));
      return true;
    });
  }
  QElapsedTimer clock;
  clock.start();
  session.begin();
  const qint64 beginTook = clock.nsecsElapsed();
  if (arguments.contains(QStringLiteral("--verbose"))) {
    for (const WindowInfo &info : session.windowList()) {
      say(QStringLiteral("listed %1 %2 %3|%4").arg(info.id).arg(rectText(info.frame), info.owner, info.title));
    }
  }

  QTimer readiness;
  QObject::connect(&readiness, &QTimer::timeout, [&] {
    for (const auto &window : session.windows()) {
      if (window->view().paintCount() == 0) {
        return;
      }
    }
    readiness.stop();
    say(QStringLiteral("ready %1").arg(session.windows().size()));
    if (arguments.contains(QStringLiteral("--verbose"))) {
      say(QStringLiteral("begin %1 ms, painted %2 ms").arg(beginTook / 1e6).arg(clock.nsecsElapsed() / 1e6));
    }
  });
  readiness.start(5);

  // With --verbose, what the session holds, each time it changes.
  QTimer watcher;
  QString lastSelection;
  QString lastHover;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    const auto selection = session.selection();
    const QString selectionText = selection ? rectText(*selection) : QStringLiteral("none");
    if (selectionText != lastSelection) {
      lastSelection = selectionText;
      say(QStringLiteral("selection ") + selectionText);
    }
    const auto &hover = session.hover();
    const QString hoverText = hover ? QString::number(hover->id) : QStringLiteral("none");
    if (hoverText != lastHover) {
      lastHover = hoverText;
      say(QStringLiteral("hover ") + hoverText);
    }
  });
  if (arguments.contains(QStringLiteral("--verbose"))) {
    watcher.start(5);
  }
  return QApplication::exec();
}
