// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One notification at a time over a server that answers later: replacing by id, withdrawing,
// and the server's signals reaching the notification shown only.
#include "platform/linux/NotificationSequence.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct NotificationSequenceTest : ::testing::Test {
  // What the server was sent: "notify SUMMARY replacing ID" or "close ID".
  QStringList sent;
  // What the handlers heard: "SUMMARY:KEY" or "SUMMARY:closed".
  QStringList heard;
  NotificationSequence sequence{
      {[this](const NotificationSequence::Request &request, uint replacesId) {
         sent << QStringLiteral("notify %1 replacing %2").arg(request.summary).arg(replacesId);
       },
       [this](uint id) { sent << QStringLiteral("close %1").arg(id); }}};

  NotificationSequence::Request request(const QString &summary) {
    NotificationSequence::Request r;
    r.summary = summary;
    r.onAction = [this, summary](const QString &key) { heard << summary + ":" + key; };
    r.onClosed = [this, summary] { heard << summary + ":closed"; };
    return r;
  }
};

TEST_F(NotificationSequenceTest, EachReplacesTheOneShownByItsIdAndAWithdrawalClosesIt) {
  sequence.show(request("A"));
  sequence.answered(7);
  EXPECT_EQ(sequence.current(), 7U);
  sequence.show(request("B"));
  sequence.answered(7);
  sequence.withdraw();
  EXPECT_EQ(sequence.current(), 0U);
  sequence.withdraw();
  sequence.show(request("C"));
  EXPECT_EQ(sent, (QStringList{"notify A replacing 0", "notify B replacing 7", "close 7", "notify C replacing 0"}));
}

TEST_F(NotificationSequenceTest, WhatComesBeforeTheAnswerWaitsForItsId) {
  sequence.show(request("A"));
  sequence.show(request("B"));
  sequence.show(request("C"));
  EXPECT_EQ(sent, QStringList{"notify A replacing 0"}) << "nothing more until A's id is known";
  sequence.answered(3);
  EXPECT_EQ(sent, (QStringList{"notify A replacing 0", "notify C replacing 3"})) << "only the newest follows";
  sequence.answered(3);

  // Withdrawn before its id came: closed once it comes.
  sent.clear();
  sequence.show(request("D"));
  sequence.withdraw();
  EXPECT_EQ(sent, QStringList{"notify D replacing 3"});
  sequence.answered(5);
  EXPECT_EQ(sent, (QStringList{"notify D replacing 3", "close 5"}));

  // Withdrawn, then shown again before the answer: shown, not closed.
  sent.clear();
  sequence.show(request("E"));
  sequence.withdraw();
  sequence.show(request("F"));
  sequence.answered(6);
  EXPECT_EQ(sent, (QStringList{"notify E replacing 0", "notify F replacing 6"}));
}

TEST_F(NotificationSequenceTest, SignalsReachTheNotificationShownOnly) {
  sequence.show(request("A"));
  sequence.actionInvoked(4, "copy");
  sequence.answered(4);
  sequence.actionInvoked(9, "copy"); // another program's
  sequence.actionInvoked(0, "copy");
  sequence.closed(9);
  sequence.actionInvoked(4, "copy");
  EXPECT_EQ(heard, QStringList{"A:copy"});

  // While B replaces A, a late answer for A goes nowhere.
  sequence.show(request("B"));
  sequence.actionInvoked(4, "trash");
  sequence.closed(4);
  sequence.answered(4);
  sequence.actionInvoked(4, "default");
  EXPECT_EQ(heard, (QStringList{"A:copy", "B:default"}));

  // Closed by the desktop: told once, nothing left to withdraw, later signals unheard.
  sequence.closed(4);
  sequence.closed(4);
  sequence.actionInvoked(4, "reveal");
  sent.clear();
  sequence.withdraw();
  EXPECT_EQ(heard, (QStringList{"A:copy", "B:default", "B:closed"}));
  EXPECT_TRUE(sent.isEmpty());

  // Withdrawn by us: its handlers are gone.
  sequence.show(request("C"));
  sequence.answered(8);
  sequence.withdraw();
  sequence.actionInvoked(8, "trash");
  sequence.closed(8);
  EXPECT_EQ(heard.size(), 3);
}

TEST_F(NotificationSequenceTest, AFailedAnswerLeavesNothingShown) {
  sequence.show(request("A"));
  sequence.answered(std::nullopt);
  EXPECT_EQ(sequence.current(), 0U);
  sequence.actionInvoked(0, "copy");
  sequence.withdraw();
  sequence.show(request("B"));
  EXPECT_EQ(sent, (QStringList{"notify A replacing 0", "notify B replacing 0"}));
  EXPECT_TRUE(heard.isEmpty());
}

} // namespace
