// Shows feedback through the real HUD on the real desktop and reports on stdout:
//   "shown X Y W H"    the panel's frame in X11 pixels, once it is on screen
//   "dismissed"        when the panel has left the screen
// Arguments:
//   --toast TEXT       a toast with this text (the default)
//   --card W,H         the thumbnail card of a W × H capture instead
//   --duration S       how long the toast stays (default 2.5)
// SIGUSR1 dismisses the panel at once, so a test can look at it for as long as it needs
// and still see it leave. Ends on SIGTERM.
#include "feedback/FeedbackPanel.h"
#include "feedback/HUD.h"
#include "feedback/PeekContainer.h"
#include "platform/Desktop.h"
#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/QuitOnSignals.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> dismissAsked{false};
void askDismiss(int /*signal*/) {
  dismissAsked = true;
}

void say(const QString &line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

QString option(const QStringList &arguments, const QString &name, const QString &fallback = {}) {
  const qsizetype at = arguments.indexOf(name);
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QuitOnSignals quitOnSignals;
  const QStringList arguments = QCoreApplication::arguments();

  const auto desktop = makeLinuxDesktop();
  HUD hud(*desktop);
  const QStringList card = option(arguments, QStringLiteral("--card")).split(QLatin1Char(','));
  if (card.size() == 2) {
    QImage image(card[0].toInt(), card[1].toInt(), QImage::Format_RGB32);
    image.fill(QColor(40, 110, 200));
    hud.showThumbnail(image, QStringLiteral("%1 \u00D7 %2").arg(card[0], card[1]), [] { return std::nullopt; }, {}, {},
                      {});
  } else {
    hud.showToast(option(arguments, QStringLiteral("--toast"), QStringLiteral("Copied to clipboard")),
                  QStringLiteral("checkmark.circle.fill"),
                  option(arguments, QStringLiteral("--duration"), QStringLiteral("2.5")).toDouble());
  }

  std::signal(SIGUSR1, askDismiss);
  QPointer<FeedbackPanel> panel = hud.panel();
  bool reported = false;
  bool settled = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!reported && panel && panel->isVisible()) {
      reported = true;
      const QRect frame = panel->geometry();
      say(QStringLiteral("shown %1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
    }
    // The card answers the pointer once its slide in has ended.
    const auto *container = panel ? panel->findChild<PeekContainer *>() : nullptr;
    if (!settled && container != nullptr && container->trackingArea()) {
      settled = true;
      say(QStringLiteral("settled"));
    }
    if (dismissAsked.exchange(false)) {
      hud.dismiss();
    }
    if (reported && (!panel || panel->isOrderedOut())) {
      say(QStringLiteral("dismissed"));
      watch.stop();
    }
  });
  watch.start(10);
  return QApplication::exec();
}
