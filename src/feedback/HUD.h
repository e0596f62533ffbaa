// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "feedback/FeedbackPanel.h"
#include "platform/DesktopNotifications.h"
#include "platform/MainQueue.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Pointer;
class Screens;
class Surfaces;
class Workspace;
class QWidget;
class ThumbnailView;

// Presents the system's feedback: toasts and the thumbnail card, one panel at a
// time, dismissed automatically by one cancellable work item on the main queue. Where
// the desktop places no panels of ours, they are its notifications instead, with the
// same content, actions and timing.
class HUD : public QObject {
  Q_OBJECT

public:
  using Action = std::function<void()>;
  using FileURL = std::function<std::optional<QUrl>()>;

  static constexpr double toastFadeIn = 0.18;
  static constexpr double toastFadeOut = 0.2;
  static constexpr double peekDuration = 8;
  static constexpr double afterHoverDuration = 4;
  static constexpr double afterDragDuration = 15;
  // How long the card waits while its menu is open; it leaves 4 s after the menu closes.
  static constexpr double menuHoldDuration = 600;

  // What the HUD needs of the desktop: the panels go on the screen under the pointer,
  // or into the desktop's notifications, and the card's file opens in the user's viewer.
  struct Services {
    MainQueue &mainQueue;
    Screens &screens;
    Pointer &pointer;
    Surfaces &surfaces;
    Workspace &workspace;
    DesktopNotifications &notifications;
  };

  explicit HUD(Services services);
  ~HUD() override;

  // Shows `text` after the symbol `symbol` at the bottom-right of the screen under
  // the pointer, for `duration` seconds.
  void showToast(const QString &text, const QString &symbol, double duration);
  // Shows the card of a capture peeking in from the right edge for 8 seconds.
  // `fileURL` gives the capture's file, if it has one; the actions run from the
  // card's buttons.
  // `notice`, when not empty, is a failure the card shows under its buttons.
  void showThumbnail(const QImage &image, const QString &caption, const FileURL &fileURL, Action onCopy,
                     Action onReveal, Action onTrash, const QString &notice = QString());
  // Confirms an action of the card on the card itself: its caption row reads `text`
  // for `duration` seconds, and the card and its dismissal stay as they are. Without a
  // card on screen, `text` shows as a toast with `symbol`.
  void confirmOnCard(const QString &text, const QString &symbol, double duration);
  // The file of the card on screen (or notified), if a card is shown and its capture has a file.
  std::optional<QUrl> shownCardFile() const;
  // Opens a capture's file in the editor; the card's menu offers it when set.
  std::function<void(const QUrl &file)> onAnnotate;
  // Pins the card's capture above the windows; the card's menu offers it while set.
  std::function<void(const QUrl &file)> onPin;
  // The card on screen shows `picture` when its capture is the file `file`.
  void showPictureOnCard(const QUrl &file, const QImage &picture);

  // Shows any view as a toast panel for `duration` seconds.
  void present(std::unique_ptr<QWidget> view, double duration);
  // Shows a card in a sliding panel for `duration` seconds.
  void presentPeek(std::unique_ptr<ThumbnailView> card, double duration);
  // Removes whatever is shown, with its exit animation. Safe when nothing is shown.
  void dismiss();
  // Replaces the pending automatic dismissal by one `seconds` from now.
  void postponeDismiss(double seconds);

  // The panel shown now, if any (a leaving panel is no longer referenced).
  FeedbackPanel *panel() const { return panel_; }
  // What the desktop's notifications show for the HUD now.
  enum class Notified { nothing, toast, card };
  Notified notified() const { return notified_; }
  // The pending automatic dismissal, if one was ever scheduled.
  const WorkItemRef &dismissItem() const { return dismissItem_; }
  // When the pending automatic dismissal fires (main-queue time), if one is pending.
  std::optional<double> dismissDue() const;

private:
  bool notifies() const;
  // Shows `card` as a notification; `act` runs the action the user picks while it is current.
  void notifyCard(const DesktopNotifications::Card &card, const DesktopNotifications::ActionHandler &act);
  // Whether the presentation numbered `serial` is still on screen.
  bool shows(uint64_t serial) const;
  void cancelDismissItem();
  void scheduleDismiss(double seconds);
  void orderOutCurrentPanel();
  ThumbnailView *shownCard() const;

  Services services_;
  QPointer<FeedbackPanel> panel_;
  WorkItemRef dismissItem_;
  WorkItemRef confirmationItem_; // ends the confirmation on the card
  FileURL cardFile_;             // of the card last shown
  uint64_t serial_ = 0;          // numbers each presentation
  Notified notified_ = Notified::nothing;
  double dismissDue_ = 0;
  std::vector<QPointer<FeedbackPanel>> leaving_; // fading or sliding out, freed with the HUD
};
