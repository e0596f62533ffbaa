// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows feedback through the real HUD on the real desktop and reports on stdout:
//   "shown X Y W H"    the content's frame (toast or card container) in X11 pixels,
//                      once it is on screen
//   "settled"          the card answers the pointer (its slide in has ended)
//   "dismissed"        when the panel has left the screen
// Arguments:
//   --toast TEXT       a toast with this text (the default)
//   --card W,H         the thumbnail card of a W × H capture instead
//   --duration S       how long the toast stays (default 2.5)
//   --hold STATES      comma-separated states to stop in, in the order they come: the
//                      card's sliding-in, peeking, opening, open, hovered (the pointer on
//                      its Copy button), closing, leaving; the toast's fading-in, shown,
//                      fading-out. A state in motion is held half-way. At each, everything
//                      is drawn and on the X server, then the probe prints
//                        "held STATE shape X Y W H visible X Y W H window X Y W H radius R
//                         button X Y W H"
//                      (X11 pixels: the rounded shape's rectangle, the part of it on show,
//                      the panel window, the corner radius, the Copy button) and waits,
//                      doing nothing at all, until it gets SIGUSR1.
// SIGUSR2 dismisses the panel at once, so a test can look at it for as long as it needs
// and still see it leave. Tooltips are kept off, so only the panel is on screen. Ends on SIGTERM.
#include "app/DesktopServices.h"
#include "app/Translations.h"
#include "desktop/DesktopSession.h"
#include "desktop/LinuxDesktop.h"
#include "feedback/FeedbackPanel.h"
#include "feedback/HUD.h"
#include "feedback/PeekContainer.h"
#include "feedback/ThumbButton.h"
#include "feedback/ThumbnailPlan.h"
#include "feedback/ThumbnailView.h"
#include "platform/Desktop.h"
#include "platform/MainQueue.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11SessionAdapters.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <xcb/xcb.h>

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

// A widget's rectangle (or part of it) in X11 pixels.
QRect xPixels(const QWidget &widget, const QRectF &local) {
  const qreal scale = widget.devicePixelRatioF();
  const QPointF topLeft = QPointF(widget.mapToGlobal(QPoint(0, 0))) + local.topLeft();
  return QRectF(topLeft * scale, local.size() * scale).toAlignedRect();
}

QString text(const QRect &rect) {
  return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Keeps tooltips from opening over what the test looks at.
class NoToolTips : public QObject {
protected:
  bool eventFilter(QObject * /*watched*/, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

// The states to hold in, one after the other.
class Holds {
public:
  explicit Holds(const QString &list) {
    if (!list.isEmpty()) {
      states_ = list.split(QLatin1Char(','));
    }
  }
  bool next(const QString &state) const { return !states_.isEmpty() && states_.front() == state; }
  bool any() const { return !states_.isEmpty(); }

  // Draws everything, makes sure the X server has it, reports and waits for SIGUSR1.
  // The time held does not count toward the panel's automatic dismissal.
  void hold(HUD &hud, const MainQueue &queue, FeedbackPanel &panel, const QRectF &shape, const QRectF &visible,
            double radius, const QRect &button) {
    const QString state = states_.takeFirst();
    const std::optional<double> due = hud.dismissDue();
    const double remaining = due ? *due - queue.now() : 0;
    // Painted at once: running the event loop here would let an animation move the card.
    panel.repaint();
    if (xcb_connection_t *connection = qtXcbConnection()) {
      std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    QWidget &content = *panel.content();
    say(QStringLiteral("held %1 shape %2 visible %3 window %4 radius %5 button %6")
            .arg(state, text(xPixels(content, shape)), text(xPixels(content, visible)),
                 text(xPixels(panel, QRectF(panel.rect()))))
            .arg(radius * panel.devicePixelRatioF())
            .arg(text(button)));
    sigset_t resume;
    sigemptyset(&resume);
    sigaddset(&resume, SIGUSR1);
    const timespec tick{0, 50'000'000};
    while (sigtimedwait(&resume, nullptr, &tick) < 0) {
      if (errno == EINTR) {
        std::_Exit(0); // SIGTERM while held: the test is over
      }
    }
    if (due) {
      hud.postponeDismiss(remaining);
    }
  }

private:
  QStringList states_;
};

} // namespace

int main(int argc, char *argv[]) {
  // Held states wait for SIGUSR1 with sigtimedwait: every thread must leave it pending.
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &usr1, nullptr);

  QApplication app(argc, argv);
  const Translations translations;
  QApplication::setQuitOnLastWindowClosed(false);
  QuitOnSignals quitOnSignals;
  NoToolTips noToolTips;
  app.installEventFilter(&noToolTips);
  const QStringList arguments = QCoreApplication::arguments();

  X11SessionAdapters x11Session;
  const auto desktop = makeLinuxDesktop(x11Session, DesktopSession{});
  HUD hud(DesktopServices::hud(*desktop));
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
  Holds holds(option(arguments, QStringLiteral("--hold")));

  std::signal(SIGUSR2, askDismiss);
  QPointer<FeedbackPanel> panel = hud.panel();
  QPointer<PeekContainer> container = panel ? qobject_cast<PeekContainer *>(panel->content()) : nullptr;
  bool reported = false;
  bool settled = false;
  bool wasOpen = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!reported && panel && panel->isVisible()) {
      reported = true;
      say(QStringLiteral("shown ") + text(xPixels(*panel->content(), QRectF(panel->content()->rect()))));
    }
    if (container) {
      // The card answers the pointer once its slide in has ended.
      if (!settled && container->trackingArea()) {
        settled = true;
        say(QStringLiteral("settled"));
      }
      const auto *view = static_cast<ThumbnailView *>(container->hosting());
      const QRect button = xPixels(*view->copyButton(), QRectF(view->copyButton()->rect()));
      const auto holdAt = [&](const QString &state, std::optional<double> x, std::optional<double> bob) {
        if (!holds.next(state)) {
          return;
        }
        if (x) {
          container->setVisualX(*x);
        }
        if (bob) {
          container->setBobOffset(*bob);
        }
        holds.hold(hud, *desktop->mainQueue, *panel, QRectF(container->hosting()->geometry()), container->coveredRect(),
                   ThumbnailPlan::cornerRadius, button);
      };
      const double peek = container->peekingX();
      const double hidden = container->hiddenX();
      const bool leaving = reported && hud.panel() == nullptr;
      wasOpen = wasOpen || container->isOpen();
      if (reported && !settled) {
        holdAt(QStringLiteral("sliding-in"), (hidden + peek) / 2, std::nullopt);
      } else if (leaving) {
        holdAt(QStringLiteral("leaving"), (hidden + peek) / 2, std::nullopt);
      } else if (settled && !wasOpen && container->isBobbing()) {
        holdAt(QStringLiteral("peeking"), std::nullopt, -PeekContainer::bobDistance / 2);
      } else if (container->isOpen() && container->visualX() > 0) {
        holdAt(QStringLiteral("opening"), peek / 2, std::nullopt);
      } else if (container->isOpen() && container->trackingArea() &&
                 container->trackingArea()->x() == container->openX()) {
        holdAt(QStringLiteral("open"), std::nullopt, std::nullopt);
        if (view->copyButton()->underMouse()) {
          holdAt(QStringLiteral("hovered"), std::nullopt, std::nullopt);
        }
      } else if (wasOpen && !container->isOpen() && container->visualX() < peek) {
        holdAt(QStringLiteral("closing"), peek / 2, std::nullopt);
      }
    } else if (panel && reported) {
      const auto holdToast = [&](const QString &state, double opacity) {
        if (holds.next(state)) {
          panel->showAlpha(opacity);
          const QRectF capsule(panel->content()->rect());
          holds.hold(hud, *desktop->mainQueue, *panel, capsule, capsule, capsule.height() / 2, QRect());
        }
      };
      if (panel->targetAlpha() == 0) {
        holdToast(QStringLiteral("fading-out"), 0.5);
      } else if (panel->alpha() < 1) {
        holdToast(QStringLiteral("fading-in"), 0.5);
      } else {
        holdToast(QStringLiteral("shown"), 1);
      }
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
