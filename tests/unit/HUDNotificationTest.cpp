// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the desktop places no panels of ours, the toast and the card are its notifications:
// the same words, picture and actions, the same timing, and an action for a card that is no
// longer shown does nothing.
#include "FeedbackTestSupport.h"
#include "capture/CaptureDelivery.h"
#include "feedback/CardNotification.h"
#include "history/CaptureHistory.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/wayland/surfaces/WaylandFeedback.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

// Runs the feedback display with desktop notifications in use, so that cards and toasts go to a
// fake notification service and no panel appears. The fake logs what is shown and withdrawn, and
// lets a test pick an action or close the notification as the desktop would. A newer notification
// replaces the older one, and the simulated queue decides when the current one is withdrawn. Later
// tests carry this through to a delivered capture and to the choice between panels and
// notifications.
struct NotifiedFeedback : FeedbackFixture {
  NotifiedFeedback() { fake.notifications.inUse = true; }

  FakeNotifications &notifications = fake.notifications;
};

QImage picture(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image;
}

TEST_F(NotifiedFeedback, TheCardIsANotificationWithItsPictureWordsAndButtons) {
  fileURL = QUrl::fromLocalFile(QStringLiteral("/home/user/Pictures/Vistel 1.png"));
  // The file is passed as a function rather than a value, so the card can ask for the address when
  // it is needed.
  hud.showThumbnail(
      picture({1920, 1080}), QStringLiteral("1920 × 1080 · copied · saved"), [this] { return fileURL; }, {}, {}, {},
      QStringLiteral("Could not save: disk full"));
  EXPECT_EQ(hud.panel(), nullptr);
  EXPECT_TRUE(onScreen().isEmpty()) << "no panel of ours";
  EXPECT_EQ(hud.notified(), HUD::Notified::card);
  ASSERT_EQ(notifications.log, QStringList{"card:1920 × 1080 · copied · saved"});
  const DesktopNotifications::Card &card = notifications.lastCard();
  EXPECT_EQ(card.body, "Could not save: disk full");
  // The width sets the scale here: 240 / 1920 is one eighth, and 1080 / 8 gives 135.
  EXPECT_EQ(card.thumbnail.size(), QSize(240, 135)) << "the card's own image box, never the whole capture";
  EXPECT_EQ(card.thumbnail.pixelColor(120, 67), QColor(Qt::darkCyan));
  EXPECT_EQ(card.seconds, HUD::peekDuration);
  std::vector<std::pair<QString, QString>> actions;
  for (const DesktopNotifications::Action &action : card.actions) {
    actions.emplace_back(action.key, action.label);
  }
  // The order counts as well as the content. In freedesktop notifications the key "default" stands
  // for a click on the notification itself.
  EXPECT_EQ(actions,
            (std::vector<std::pair<QString, QString>>{
                {"default", "Open"}, {"copy", "Copy"}, {"reveal", "Show in Folder"}, {"trash", "Move to Trash"}}));
  EXPECT_EQ(hud.shownCardFile(), fileURL);
}

// The box is 240 by 160 and the tighter side decides: 1080 × 1920 shrinks by 12 to 90 × 160. A
// capture of 200 × 100 already fits and stays as it is. For 5000 × 1 the height would come to
// 0.048, so it is held at one pixel to keep the picture from being empty.
TEST_F(NotifiedFeedback, TheThumbnailFitsTheCardsImageBoxAndIsNeverEnlarged) {
  const struct {
    QSize capture;
    QSize thumbnail;
  } cases[] = {
      {{1920, 1080}, {240, 135}}, {{3840, 2160}, {240, 135}}, {{1080, 1920}, {90, 160}}, {{4000, 100}, {240, 6}},
      {{200, 100}, {200, 100}},   {{240, 160}, {240, 160}},   {{5000, 1}, {240, 1}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.capture.width() << "x" << c.capture.height());
    EXPECT_EQ(CardNotification::thumbnail(picture(c.capture)).size(), c.thumbnail);
  }
  EXPECT_TRUE(CardNotification::thumbnail(QImage()).isNull());
}

TEST_F(NotifiedFeedback, EachActionDoesWhatItsButtonDoes) {
  const struct {
    const char *key;
    QStringList calls;
    bool opened;
    bool withdrawn; // the card leaves after it, as after its button
  } cases[] = {
      {"default", {}, true, true},       {"copy", {"copy"}, false, false}, {"reveal", {"reveal"}, false, true},
      {"trash", {"trash"}, false, true}, {"unknown", {}, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.key);
    calls.clear();
    fake.workspace.opened.clear();
    // Cleared before each card because one display serves all the cases: a withdrawal logged for
    // the previous key would otherwise count for this one.
    notifications.log.clear();
    showCard();
    // Copying leaves the card up, so that more can be done with it, while opening, revealing and
    // trashing end it. A key the card does not know changes nothing.
    notifications.pick(QString::fromLatin1(c.key));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(fake.workspace.opened, c.opened ? std::vector<QUrl>{*fileURL} : std::vector<QUrl>{});
    EXPECT_EQ(notifications.log.contains("withdraw"), c.withdrawn);
    EXPECT_EQ(hud.notified(), c.withdrawn ? HUD::Notified::nothing : HUD::Notified::card);
    EXPECT_EQ(hud.panel(), nullptr);
  }
}

TEST_F(NotifiedFeedback, AnActionForACardNoLongerShownDoesNothing) {
  showCard(QStringLiteral("first"));
  showCard(QStringLiteral("second"));
  EXPECT_EQ(notifications.log, (QStringList{"card:first", "card:second"})) << "the newer card replaces the older";
  // The second argument is the position of the notification among those shown, from 0, so this is
  // a late click on the first card. Acting on it would trash or open a file while the user is
  // looking at another card.
  notifications.pick(QStringLiteral("trash"), 0);
  notifications.pick(QStringLiteral("default"), 0);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(fake.workspace.opened.empty());
  EXPECT_EQ(hud.notified(), HUD::Notified::card) << "the second card stays";

  // Once withdrawn, the second is no longer shown either.
  fake.queue.advance(HUD::peekDuration);
  EXPECT_EQ(notifications.log.back(), "withdraw");
  notifications.pick(QStringLiteral("trash"), 1);
  EXPECT_TRUE(calls.isEmpty());

  // Nor is a card a toast replaced.
  showCard(QStringLiteral("third"));
  // The toast takes the third card's place, so the card at position 2 is stale even though its own
  // time had not run out.
  hud.showToast(QStringLiteral("Copied to clipboard"), QStringLiteral("checkmark.circle.fill"), 2.5);
  notifications.pick(QStringLiteral("reveal"), 2);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(hud.notified(), HUD::Notified::toast);
}

TEST_F(NotifiedFeedback, CardsAndToastsLeaveWhenTheirPanelsWould) {
  showCard();
  EXPECT_EQ(hud.dismissDue(), HUD::peekDuration);
  // Stops just short of the limit, then crosses it, so that a withdrawal which comes too early
  // fails as well as one which comes too late.
  fake.queue.advance(HUD::peekDuration - 0.01);
  EXPECT_TRUE(notifications.current);
  fake.queue.advance(0.01);
  EXPECT_FALSE(notifications.current) << "withdrawn after eight seconds";
  EXPECT_EQ(hud.notified(), HUD::Notified::nothing);
  EXPECT_EQ(hud.shownCardFile(), std::nullopt);

  hud.showToast(QStringLiteral("Moved to Trash"), QStringLiteral("trash.fill"), 2.5);
  ASSERT_TRUE(notifications.shown.back().toast);
  const DesktopNotifications::Toast &toast = *notifications.shown.back().toast;
  EXPECT_EQ(toast.text, "Moved to Trash");
  EXPECT_EQ(toast.iconName, "user-trash") << "the symbol's freedesktop icon";
  EXPECT_EQ(toast.seconds, 2.5);
  EXPECT_EQ(hud.panel(), nullptr);
  fake.queue.advance(2.5);
  EXPECT_FALSE(notifications.current);
  EXPECT_EQ(notifications.log, (QStringList{"card:1920 × 1080", "withdraw", "toast:Moved to Trash", "withdraw"}));

  // The desktop closing the card itself ends it here too: nothing is withdrawn later.
  showCard();
  // The close must also cancel the pending dismissal. If it stayed due, the advance below would
  // add a withdrawal to the log for a notification that is already gone.
  notifications.closeLast();
  EXPECT_EQ(hud.notified(), HUD::Notified::nothing);
  EXPECT_EQ(hud.dismissDue(), std::nullopt);
  fake.queue.advance(HUD::peekDuration);
  EXPECT_EQ(notifications.log.back(), "card:1920 × 1080");
}

TEST_F(NotifiedFeedback, AConfirmationOnANotifiedCardIsAToast) {
  showCard();
  // With a panel the words could appear on the card itself; here the toast replaces the card, and
  // the time left becomes the toast's 2.5 seconds instead of the card's eight.
  hud.confirmOnCard(QStringLiteral("Copied to clipboard"), QStringLiteral("checkmark.circle.fill"), 2.5);
  EXPECT_EQ(notifications.log, (QStringList{"card:1920 × 1080", "toast:Copied to clipboard"}));
  EXPECT_EQ(hud.notified(), HUD::Notified::toast);
  EXPECT_EQ(hud.dismissDue(), 2.5);
}

// A capture's card delivered as a notification: its actions copy, reveal and trash the
// capture as the card's buttons do.
TEST(NotifiedCaptureCard, ActionsActOnTheCapture) {
  FakeDesktop fake;
  fake.screens.add({0, 0, 1920, 1080}, 1, 1);
  fake.notifications.inUse = true;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound};
  HUD hud{DesktopServices::hud(fake.desktop)};
  CaptureHistory history;
  // Delivery comes last because it is built from the settings, display and history above it;
  // locals are destroyed in reverse order, so it also goes first.
  CaptureDelivery delivery{DesktopServices::delivery(fake.desktop), settings, hud, history};
  const QImage image = picture({640, 360});

  delivery.deliver(image);
  ASSERT_EQ(fake.notifications.log.size(), 1);
  EXPECT_EQ(fake.notifications.lastCard().summary, "640 × 360 · copied · saved");
  // Delivering already copied the image. Emptying the clipboard here means the single entry found
  // below can only come from the card's copy action.
  fake.clipboard.data.clear();
  fake.notifications.pick(CardNotification::copyKey);
  ASSERT_EQ(fake.clipboard.data.size(), 1U);
  EXPECT_EQ(fake.clipboard.data.front().first, "image/png");
  EXPECT_EQ(fake.notifications.log.back(), "toast:Copied to clipboard");

  delivery.deliver(image);
  fake.notifications.pick(CardNotification::revealKey);
  ASSERT_EQ(fake.workspace.revealed.size(), 1);
  // The three deliveries save three files, and the later ones get a number in their names. The
  // ending (2) shows that the action reached the second capture and not the first.
  EXPECT_TRUE(fake.workspace.revealed.front().endsWith(" (2).png")) << fake.workspace.revealed.front().toStdString();

  delivery.deliver(image);
  fake.notifications.pick(CardNotification::trashKey);
  // The outcome of trashing arrives through the queue, so the pending work must run before the
  // trashed file and the toast are looked at.
  fake.queue.runPending();
  ASSERT_EQ(fake.workspace.trashed.size(), 1);
  EXPECT_TRUE(fake.workspace.trashed.front().endsWith(" (3).png"));
  EXPECT_EQ(fake.notifications.log.back(), "toast:Moved to Trash") << "the toast follows the card's withdrawal";
  EXPECT_EQ(fake.notifications.log.at(fake.notifications.log.size() - 2), "withdraw");
  EXPECT_EQ(hud.panel(), nullptr) << "never a panel";
}

// A recognised word decides at once, whatever the compositor offers, and spaces and capitals
// around it do not matter. An empty or unknown word such as "bubbles" leaves the choice to the
// probe: panels if it reports layer shell, notifications if not.
TEST(WaylandFeedbackChoice, PanelsWhereTheCompositorPlacesThemElseNotifications) {
  const struct {
    const char *forced;
    WaylandFeedback chosen;
    bool layerShell;
    bool probed;
  } cases[] = {
      {"", WaylandFeedback::panels, true, true},
      {"", WaylandFeedback::notifications, false, true},
      {"notifications", WaylandFeedback::notifications, true, false},
      {" Notifications ", WaylandFeedback::notifications, true, false},
      {"panels", WaylandFeedback::panels, false, false},
      {"bubbles", WaylandFeedback::notifications, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.forced);
    bool probed = false;
    EXPECT_EQ(chooseWaylandFeedback(QString::fromLatin1(c.forced),
                                    [&] {
                                      // Records that the probe ran. With a forced choice it must
                                      // stay unasked, so the answer is passed as a function and
                                      // not worked out beforehand.
                                      probed = true;
                                      return c.layerShell;
                                    }),
              c.chosen);
    EXPECT_EQ(probed, c.probed);
  }
}

} // namespace
