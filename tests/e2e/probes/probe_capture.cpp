// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs one capture through the real grabber, X11 capture service and delivery:
//   --screen N           the screen (index in the list, primary first) to capture on
//   --rect X,Y,W,H       the area in global points (default: that screen's whole frame)
//   --cursor             with the pointer drawn in
//   --toast              a toast on screen during the capture
// Prints "ready" (after "toast X,Y,W,H" in X11 pixels when there is one), captures on
// SIGUSR1, prints "saved PATH" once delivery is done, and keeps the clipboard until
// SIGTERM.
#include "app/DesktopServices.h"
#include "app/Translations.h"
#include "capture/CaptureDelivery.h"
#include "capture/ScreenGrabber.h"
#include "desktop/DesktopSession.h"
#include "desktop/LinuxDesktop.h"
#include "feedback/FeedbackPanel.h"
#include "feedback/HUD.h"
#include "history/CaptureHistory.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/Desktop.h"
#include "platform/MainQueue.h"
#include "platform/Screens.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/x11/X11SessionAdapters.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> captureRequested{false};

void say(const QString &line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

QString option(const QStringList &arguments, const QString &name) {
  const qsizetype at = arguments.indexOf(name);
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const Translations translations;
  QuitOnSignals quitOnSignals;
  std::signal(SIGUSR1, [](int) { captureRequested = true; });
  const QStringList arguments = QCoreApplication::arguments();

  X11SessionAdapters x11Session;
  const auto desktop = makeLinuxDesktop(x11Session, DesktopSession{});
  HotKeyManager hotKeys(*desktop->hotKeys);
  Settings settings(*desktop->preferences, *desktop->loginItem, hotKeys, *desktop->eventMonitor, *desktop->sound);
  settings.setShowCursor(arguments.contains(QStringLiteral("--cursor")));
  settings.setShowThumbnail(false);
  HUD hud(DesktopServices::hud(*desktop));
  CaptureHistory history;
  ScreenGrabber grabber(*desktop->screenCapture, settings);
  CaptureDelivery delivery(DesktopServices::delivery(*desktop), settings, hud, history);

  const std::vector<ScreenInfo> screens = desktop->screens->screens();
  const auto index = static_cast<size_t>(option(arguments, QStringLiteral("--screen")).toInt());
  if (index >= screens.size()) {
    say(QStringLiteral("no screen %1").arg(index));
    return 2;
  }
  const ScreenInfo &screen = screens[index];
  QRectF rect = screen.frame;
  const QStringList parts = option(arguments, QStringLiteral("--rect")).split(QLatin1Char(','));
  if (parts.size() == 4) {
    rect = QRectF(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble());
  }

  if (arguments.contains(QStringLiteral("--toast"))) {
    hud.showToast(QStringLiteral("A toast in the way"), QStringLiteral("checkmark.circle.fill"), 600);
  }
  // Ready once the toast has faded in.
  desktop->mainQueue->postAfter(0.5, [&] {
    if (FeedbackPanel *panel = hud.panel()) {
      const QRect g = panel->geometry();
      say(QStringLiteral("toast %1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    }
    say(QStringLiteral("ready"));
  });

  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!captureRequested.exchange(false)) {
      return;
    }
    grabber.captureArea(rect, screen, [&](GrabResult result) {
      if (auto *failure = std::get_if<GrabFailure>(&result)) {
        say(QStringLiteral("failed ") + failure->localizedDescription);
        return;
      }
      delivery.deliver(std::get<QImage>(result));
      say(history.items().empty() ? QStringLiteral("saved nothing")
                                  : QStringLiteral("saved ") + history.items().front().url.toLocalFile());
    });
  });
  poll.start(10);
  return QApplication::exec();
}
