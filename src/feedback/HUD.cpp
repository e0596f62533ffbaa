// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/HUD.h"

#include "feedback/CardNotification.h"
#include "feedback/FeedbackPanel.h"
#include "feedback/FeedbackStyle.h"
#include "feedback/PeekContainer.h"
#include "feedback/ThumbnailView.h"
#include "feedback/ToastView.h"
#include "platform/Pointer.h"
#include "platform/Screens.h"
#include "platform/Surfaces.h"
#include "platform/Workspace.h"

#include <QMenu>
#include <QMimeData>
#include <QPainterPath>
#include <utility>

// Shows one current message, a toast or a capture's card, either in a panel of its own or through
// the desktop's notifications, and takes it away after a time. Each new message cancels the
// dismissal timer and raises serial_, by which late callbacks recognise that their message has
// been replaced. panel_ or notified_ tells what is up, and dismiss() clears it and starts the
// exit. Panels on their way out wait in leaving_. Callbacks hold the object through QPointer,
// since they can outlive it.
HUD::HUD(Services services) : services_(services) {}

HUD::~HUD() {
  cancelDismissItem();
  if (notified_ != Notified::nothing) {
    services_.notifications.withdraw();
  }
  if (confirmationItem_) {
    confirmationItem_->cancel();
  }
  // Deleted directly, as there may be no later turn of the event loop to do it. A panel that is
  // already gone has left a null pointer, which delete accepts.
  delete panel_.data();
  for (const QPointer<FeedbackPanel> &leaving : leaving_) {
    delete leaving.data();
  }
}

bool HUD::notifies() const {
  return services_.notifications.replacesPanels();
}

bool HUD::shows(uint64_t serial) const {
  // The serial alone is not enough: after a dismissal it is unchanged, but nothing shows any more.
  return serial == serial_ && (panel_ || notified_ != Notified::nothing);
}

void HUD::showToast(const QString &text, const QString &symbol, double duration) {
  if (!notifies()) {
    present(std::make_unique<ToastView>(text, symbol), duration);
    return;
  }
  cancelDismissItem();
  ++serial_;
  notified_ = Notified::toast;
  services_.notifications.showToast(CardNotification::toast(text, symbol, duration));
  scheduleDismiss(duration);
}

void HUD::notifyCard(const DesktopNotifications::Card &card, const DesktopNotifications::ActionHandler &act) {
  cancelDismissItem();
  // The handlers keep this copy. If card 5 is followed by toast 6, a late click on card 5 finds
  // serial_ at 6 and is dropped.
  const uint64_t serial = ++serial_;
  notified_ = Notified::card;
  const QPointer<HUD> hud(this);
  // An action for a card that is no longer the one shown does nothing.
  auto onAction = [hud, serial, act](const QString &key) {
    if (hud && hud->serial_ == serial && hud->notified_ == Notified::card) {
      act(key);
    }
  };
  auto onClosed = [hud, serial] {
    if (hud && hud->serial_ == serial && hud->notified_ == Notified::card) {
      // The notification has closed by itself, so the state is cleared without a withdrawal, and
      // its timer has nothing left to dismiss.
      hud->notified_ = Notified::nothing;
      hud->cancelDismissItem();
    }
  };
  services_.notifications.showCard(card, std::move(onAction), std::move(onClosed));
  scheduleDismiss(card.seconds);
}

void HUD::present(std::unique_ptr<QWidget> view, double duration) {
  cancelDismissItem();
  // The old panel goes at once, without its fade, so that two messages don't overlap in the same
  // corner.
  orderOutCurrentPanel();
  ++serial_;

  const QSize size = view->sizeHint();
  view->resize(size);
  // Looked up while `view` still owns the widget; release() below hands it to the panel, and this
  // pointer stays valid as long as the panel lives.
  auto *toast = qobject_cast<ToastView *>(view.get());
  auto *panel =
      new FeedbackPanel(services_.surfaces, services_.mainQueue, view.release(), FeedbackStyle::shadowMargins());
  if (toast) {
    panel->setContentShape(toast->shape(), QRectF(toast->rect()));
  } else {
    QPainterPath whole;
    whole.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
    panel->setContentShape(whole, whole.boundingRect());
  }

  QPointF origin(0, 0);
  if (const auto screen = services_.screens.screenContaining(services_.pointer.location())) {
    const QRectF visible = screen->visibleFrame;
    // Lower right corner, 16 points in from both edges: y points up, so adding 16 moves away from
    // the bottom. A 200-point toast on a visible frame from 0 to 1920 starts at x 1704. Without a
    // screen under the pointer the origin stays at 0, 0.
    origin = {visible.x() + visible.width() - size.width() - 16, visible.y() + 16};
  }
  panel->placeContent(QRectF(origin, QSizeF(size)));
  // Made fully transparent before it is shown, so the fade starts from nothing instead of a flash
  // at full opacity.
  panel->setAlpha(0);
  panel->orderFrontRegardless();
  panel->fade(1, toastFadeIn);

  panel_ = panel;
  scheduleDismiss(duration);
}

// Builds one set of callbacks and uses it for either form of the card. The file is asked for
// through fileURL when an action needs it, not when the card appears, so it may be missing at
// first or change later.
void HUD::showThumbnail(const QImage &image, const QString &caption, const FileURL &fileURL, Action onCopy,
                        Action onReveal, Action onTrash, const QString &notice) {
  const QPointer<HUD> hud(this);
  // The card's own presentation, known once it is shown. After the caller's action the
  // card leaves, unless that action already replaced it (say, by a toast): dismissing
  // then would take the caller's message away at once.
  auto cardSerial = std::make_shared<uint64_t>(0);
  const auto dismissCard = [hud, cardSerial] {
    if (hud && hud->shows(*cardSerial)) {
      hud->dismiss();
    }
  };
  ThumbnailView::Callbacks callbacks;
  callbacks.onOpen = [hud, fileURL, dismissCard] {
    // Without a file nothing opens, but the card still leaves. The check of hud comes after
    // fileURL() has run, as that call is the caller's code.
    if (const auto url = fileURL ? fileURL() : std::nullopt; url && hud) {
      hud->services_.workspace.open(*url);
    }
    dismissCard();
  };
  // Unlike open, reveal and trash, copying leaves the card up, so confirmOnCard() still has a card
  // to write on.
  callbacks.onCopy = [onCopy = std::move(onCopy)] {
    if (onCopy) {
      onCopy();
    }
  };
  callbacks.onReveal = [dismissCard, onReveal = std::move(onReveal)] {
    if (onReveal) {
      onReveal();
    }
    dismissCard();
  };
  callbacks.onTrash = [dismissCard, onTrash = std::move(onTrash)] {
    if (onTrash) {
      onTrash();
    }
    dismissCard();
  };
  callbacks.onDragStart = [hud, fileURL]() -> std::optional<QUrl> {
    if (hud) {
      // Gives the drag time to finish before the card may leave; the timer that was running is
      // replaced.
      hud->postponeDismiss(afterDragDuration);
    }
    return fileURL ? fileURL() : std::nullopt;
  };
  // Holds the surfaces themselves and not the HUD, so they must outlive the card.
  callbacks.onDrag = [&surfaces = services_.surfaces](QWidget &card, std::unique_ptr<QMimeData> data,
                                                      const QImage &icon) {
    surfaces.drag(card, std::move(data), icon);
  };
  // The right-click menu: the editor first, then the card's own actions. The card stays
  // while the menu is open.
  callbacks.onMenu = [hud, fileURL, open = callbacks.onOpen, copy = callbacks.onCopy, reveal = callbacks.onReveal,
                      trash = callbacks.onTrash, dismissCard](const QPoint &at) {
    if (!hud) {
      return;
    }
    // Asked once, before the menu opens, so the entries that are enabled and the file acted on
    // afterwards agree even if the answer changes meanwhile.
    const std::optional<QUrl> file = fileURL ? fileURL() : std::nullopt;
    QMenu menu;
    QAction *annotate = menu.addAction(ThumbnailView::annotateText());
    annotate->setEnabled(file.has_value() && hud->onAnnotate != nullptr);
    QAction *pinItem = menu.addAction(ThumbnailView::pinText());
    pinItem->setEnabled(file.has_value() && hud->onPin != nullptr);
    menu.addSeparator();
    QAction *openItem = menu.addAction(ThumbnailView::openText());
    QAction *copyItem = menu.addAction(ThumbnailView::copyText());
    QAction *revealItem = menu.addAction(ThumbnailView::revealText());
    QAction *trashItem = menu.addAction(ThumbnailView::trashText());
    // exec() runs its own event loop, in which the dismissal timer could fire and remove the card
    // under the open menu. The longer hold keeps it from doing so for that time.
    hud->postponeDismiss(menuHoldDuration);
    QAction *chosen = menu.exec(at);
    // The HUD may have been destroyed while the menu's event loop ran.
    if (!hud) {
      return;
    }
    if (chosen == annotate && file) {
      hud->onAnnotate(*file);
      dismissCard();
    } else if (chosen == pinItem && file) {
      hud->onPin(*file);
      dismissCard();
    } else if (chosen == openItem) {
      open();
    } else if (chosen == copyItem) {
      copy();
    } else if (chosen == revealItem) {
      reveal();
    } else if (chosen == trashItem) {
      trash();
    } else {
      // The menu was closed without a choice, so the card gets the same short time as after the
      // pointer leaves it.
      hud->postponeDismiss(afterHoverDuration);
    }
  };
  cardFile_ = fileURL;
  if (notifies()) {
    // Translates a notification's action key into the matching callback. An unknown key matches no
    // entry and does nothing; dragging and the right-click menu have no key and stay with the
    // panel form.
    const auto act = [callbacks = std::move(callbacks)](const QString &key) {
      const std::pair<QString, const std::function<void()> *> actions[] = {
          {CardNotification::openKey, &callbacks.onOpen},
          {CardNotification::copyKey, &callbacks.onCopy},
          {CardNotification::revealKey, &callbacks.onReveal},
          {CardNotification::trashKey, &callbacks.onTrash},
      };
      for (const auto &[name, action] : actions) {
        if (name == key) {
          (*action)();
        }
      }
    };
    notifyCard(CardNotification::card(image, caption, notice, peekDuration), act);
    *cardSerial = serial_;
    return;
  }
  presentPeek(std::make_unique<ThumbnailView>(image, caption, std::move(callbacks), notice), peekDuration);
  *cardSerial = serial_;
}

// A card is told from a toast by its PeekContainer. A card shown as a notification has no view, so
// it gives null here too.
ThumbnailView *HUD::shownCard() const {
  if (!panel_ || qobject_cast<PeekContainer *>(panel_->content()) == nullptr) {
    return nullptr;
  }
  return panel_->findChild<ThumbnailView *>();
}

void HUD::showPictureOnCard(const QUrl &file, const QImage &picture) {
  // A picture that arrives after its card was replaced no longer matches the file and is dropped.
  // An absent file compares unequal to any URL.
  if (ThumbnailView *card = shownCard(); card != nullptr && shownCardFile() == file) {
    card->setImage(picture);
  }
}

std::optional<QUrl> HUD::shownCardFile() const {
  // cardFile_ keeps its value after the card has gone, so it counts only while a card is up in
  // either form.
  if ((shownCard() == nullptr && notified_ != Notified::card) || !cardFile_) {
    return std::nullopt;
  }
  return cardFile_();
}

void HUD::confirmOnCard(const QString &text, const QString &symbol, double duration) {
  ThumbnailView *card = shownCard();
  if (card == nullptr) {
    // A notified card cannot change its words in place: the toast replaces it.
    showToast(text, symbol, duration);
    return;
  }
  // Without this, the older text's timer would clear the newer one early: with 2 seconds each and
  // the second text at 1.5, it would vanish after half a second.
  if (confirmationItem_) {
    confirmationItem_->cancel();
  }
  card->showConfirmation(text);
  // The timer holds the card by QPointer because the card may be deleted before the time is up.
  confirmationItem_ = services_.mainQueue.postAfter(duration, [card = QPointer<ThumbnailView>(card)] {
    if (card) {
      card->clearConfirmation();
    }
  });
}

void HUD::presentPeek(std::unique_ptr<ThumbnailView> card, double duration) {
  cancelDismissItem();
  orderOutCurrentPanel();
  ++serial_;

  const QSize size = card->sizeHint();
  card->setGeometry(0, 0, size.width(), size.height());
  // Taken before release() below empties `card`; the container needs the shape as well as the
  // widget.
  const QPainterPath cardShape = card->shape();
  auto *container = new PeekContainer(card.release(), size, services_.mainQueue);
  container->setCardShape(cardShape);
  const QPointer<HUD> hud(this);
  // While the pointer is over the card no dismissal is pending; leaving starts a fresh countdown
  // instead of resuming the old one.
  container->onHover = [hud](bool inside) {
    if (!hud) {
      return;
    }
    if (inside) {
      hud->cancelDismissItem();
    } else {
      hud->postponeDismiss(afterHoverDuration);
    }
  };
  // The panel touches the screen's right edge: its shadow has room on the other sides.
  QMargins shadowRoom = FeedbackStyle::shadowMargins();
  shadowRoom.setRight(0);
  auto *panel = new FeedbackPanel(services_.surfaces, services_.mainQueue, container, shadowRoom);
  const QPointer<FeedbackPanel> shaped(panel);
  container->onShapeChanged = [shaped](const QPainterPath &shape, const QRectF &covered) {
    if (shaped) {
      shaped->setContentShape(shape, covered);
    }
  };
  // The panel starts with an empty shape, so the container's present one is passed on by hand;
  // later changes arrive through onShapeChanged.
  panel->setContentShape(container->shape(), container->coveredRect());

  const QSizeF frameSize = container->size();
  QPointF origin(0, 0);
  if (const auto screen = services_.screens.screenContaining(services_.pointer.location())) {
    // x uses the full frame so that the container meets the screen's edge, even past a side bar,
    // while y uses the visible frame to stay 24 points above a bar at the bottom. A 260-point
    // container on a 1920-point screen starts at x 1660.
    origin = {screen->frame.x() + screen->frame.width() - frameSize.width(), screen->visibleFrame.y() + 24};
  }
  panel->placeContent(QRectF(origin, frameSize));
  panel->orderFrontRegardless();
  container->slideInToPeek();

  panel_ = panel;
  // Cancels before scheduling, so a timer that onHover might start during the slide-in doesn't
  // stay beside this one.
  postponeDismiss(duration);
}

void HUD::dismiss() {
  cancelDismissItem();
  if (notified_ != Notified::nothing) {
    // Cleared before the withdrawal: if that reports the card as closed, onClosed finds nothing
    // shown and leaves the state alone.
    notified_ = Notified::nothing;
    services_.notifications.withdraw();
    return;
  }
  if (!panel_) {
    return;
  }
  // From here on the panel is no longer the current one, so shows() is false for it and a new
  // message doesn't cut its exit short. leaving_ keeps it within the destructor's reach until it
  // is deleted.
  const QPointer<FeedbackPanel> panel = std::exchange(panel_, nullptr);
  leaving_.push_back(panel);
  // Drops the entries of panels that have been deleted since, so the list doesn't grow with every
  // message.
  std::erase_if(leaving_, [](const QPointer<FeedbackPanel> &p) { return p.isNull(); });

  // A card slides out through its container and a toast fades; both end in orderOut(), which frees
  // the panel.
  if (auto *container = qobject_cast<PeekContainer *>(panel->content())) {
    container->slideOut([panel] {
      if (panel) {
        panel->orderOut();
      }
    });
    return;
  }
  panel->fade(0, toastFadeOut, [panel] {
    if (panel) {
      panel->orderOut();
    }
  });
}

void HUD::postponeDismiss(double seconds) {
  cancelDismissItem();
  scheduleDismiss(seconds);
}

void HUD::cancelDismissItem() {
  if (dismissItem_) {
    dismissItem_->cancel();
  }
}

std::optional<double> HUD::dismissDue() const {
  // A cancelled item stays in dismissItem_, so its presence alone doesn't mean a dismissal is
  // pending; nor does one whose time has passed.
  if (!dismissItem_ || dismissItem_->isCancelled() || dismissDue_ < services_.mainQueue.now()) {
    return std::nullopt;
  }
  return dismissDue_;
}

// Doesn't cancel an earlier item but merely loses hold of it, so callers run cancelDismissItem()
// first. Otherwise the old timer would still fire and dismiss the newer message.
void HUD::scheduleDismiss(double seconds) {
  dismissDue_ = services_.mainQueue.now() + seconds;
  dismissItem_ = services_.mainQueue.postAfter(seconds, [hud = QPointer<HUD>(this)] {
    if (hud) {
      hud->dismiss();
    }
  });
}

void HUD::orderOutCurrentPanel() {
  if (panel_) {
    panel_->orderOut();
  }
}
