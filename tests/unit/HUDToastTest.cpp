// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FeedbackTestSupport.h"
#include "app/DesktopServices.h"

#include <QGraphicsDropShadowEffect>
#include <functional>

namespace {

using ToastTest = FeedbackFixture;

// One scripted step: at `time` run `act` (if any), then expect the current panel, the
// panels on screen (leaving ones included) and when the automatic dismissal is due.
struct Row {
  double time;
  const char *event;
  std::function<void(ToastTest &)> act;
  // The text from describe() for the HUD's current panel, "none" when there is none.
  QString current;
  // Oldest first: a toast shown during another's fade comes after the fading one.
  QStringList onScreen;
  std::optional<double> due;
};

// Time first, then the action, then the checks. A row at the very moment of a dismissal thus sees
// it done: at 3.5 the current panel is "none" while B is still on screen, fading.
void runScript(ToastTest &test, const std::vector<Row> &rows) {
  for (const Row &row : rows) {
    // Row times are absolute and the queue takes the difference, so rows must not go back in time.
    test.fake.queue.advance(row.time - test.fake.queue.now());
    if (row.act) {
      row.act(test);
    }
    SCOPED_TRACE(testing::Message() << "t=" << row.time << " " << row.event);
    EXPECT_EQ(ToastTest::describe(test.hud.panel()), row.current);
    EXPECT_EQ(test.onScreen(), row.onScreen);
    EXPECT_EQ(test.hud.dismissDue(), row.due);
  }
}

// Only the pointer to the text is kept until the step runs, so pass a string literal or something
// that lives as long as the script.
auto toast(const char *text, double duration) {
  return [=](ToastTest &t) {
    t.hud.showToast(QString::fromUtf8(text), QStringLiteral("checkmark.circle.fill"), duration);
  };
}

// Replacing and fading differ: B removes A at once because A is still current, but C leaves B
// alone because B has already been dismissed. The end of B's fade must not touch C's countdown,
// which stays at 3.6 + 30 = 33.6.
TEST_F(ToastTest, ShowsFadesAndLeavesByItsScript) {
  runScript(*this,
            {
                {0, "first toast", toast("A", 2.5), "A", {"A"}, 2.5},
                {1, "a second toast replaces it at once", toast("B", 2.5), "B", {"B"}, 3.5},
                {3.49, "still showing", {}, "B", {"B"}, 3.5},
                {3.5, "dismissal fires: fading out", {}, "none", {"B"}, std::nullopt},
                {3.6, "a toast during the fade leaves it alone", toast("C", 30), "C", {"B", "C"}, 33.6},
                {3.7, "the fade ends", {}, "C", {"C"}, 33.6},
                {10, "dismiss() fades at once", [](ToastTest &t) { t.hud.dismiss(); }, "none", {"C"}, std::nullopt},
                {10.2, "gone", {}, "none", {}, std::nullopt},
                {11, "dismiss() with nothing shown", [](ToastTest &t) { t.hud.dismiss(); }, "none", {}, std::nullopt},
            });
}

TEST_F(ToastTest, FadesInAndOutOverItsDurations) {
  hud.showToast(QStringLiteral("Saved"), QStringLiteral("checkmark.circle.fill"), 1);
  FeedbackPanel *panel = hud.panel();
  EXPECT_DOUBLE_EQ(panel->targetAlpha(), 1) << "fading in from 0";
  EXPECT_DOUBLE_EQ(panel->alpha(), 0);
  EXPECT_DOUBLE_EQ(fake.surfaces.alphas[panel], 0) << "the desktop shows what the panel is at";
  fake.queue.advance(HUD::toastFadeIn);
  EXPECT_DOUBLE_EQ(panel->alpha(), 1);
  EXPECT_DOUBLE_EQ(fake.surfaces.alphas[panel], 1);
  fake.queue.advance(1 - HUD::toastFadeIn);
  EXPECT_DOUBLE_EQ(panel->targetAlpha(), 0) << "fading out";
  EXPECT_FALSE(panel->isOrderedOut());
  fake.queue.advance(HUD::toastFadeOut);
  EXPECT_TRUE(panel->isOrderedOut());
}

// The delay counts from the call and is not added to the old time: 1 + 10 = 11, not 3 + 10 = 13.
// Still showing at 10.9 also proves that the original dismissal at 3 was cancelled.
TEST_F(ToastTest, PostponeReplacesThePendingDismissal) {
  hud.showToast(QStringLiteral("A"), QStringLiteral("timer"), 3);
  fake.queue.advance(1);
  hud.postponeDismiss(10);
  EXPECT_EQ(hud.dismissDue(), 11);
  fake.queue.advance(9.9);
  EXPECT_NE(hud.panel(), nullptr);
  fake.queue.advance(0.1);
  EXPECT_EQ(hud.panel(), nullptr);
}

// Unlike a timed dismissal, a replacement takes the card off the screen with no slide-out, so the
// toast is alone in the list at once. It is due 2.5 seconds after 1.
TEST_F(ToastTest, AToastRemovesACardAtOnceWithoutSliding) {
  showCard(QStringLiteral("peek"));
  fake.queue.advance(1);
  hud.showToast(QStringLiteral("Moved to Trash"), QStringLiteral("trash.fill"), 2.5);
  EXPECT_EQ(onScreen(), QStringList{QStringLiteral("Moved to Trash")});
  EXPECT_EQ(hud.dismissDue(), 3.5);
}

TEST_F(ToastTest, ShowsItsCapsuleAndCastsAShadowOnlyWhereTheDesktopBlendsThePanel) {
  for (const bool compositing : {false, true}) {
    SCOPED_TRACE(compositing ? "compositing" : "no compositing");
    fake.surfaces.compositing = compositing;
    hud.showToast(QStringLiteral("Copied to clipboard"), QStringLiteral("checkmark.circle.fill"), 2.5);
    FeedbackPanel *panel = hud.panel();
    const auto *toast = qobject_cast<ToastView *>(panel->content());
    ASSERT_NE(toast, nullptr);
    const QRectF capsule = QRectF(toast->rect()).translated(12, 8);
    const FakeSurfaces::Shape &shape = fake.surfaces.shapes.at(panel);
    EXPECT_EQ(shape.hitArea, capsule);
    EXPECT_EQ(shape.shape.boundingRect(), capsule);
    EXPECT_FALSE(shape.shape.contains(capsule.topLeft() + QPointF(2, 2))) << "the capsule's ends are round";
    EXPECT_FALSE(shape.shape.contains(capsule.bottomRight() - QPointF(2, 2)));
    EXPECT_TRUE(shape.shape.contains(capsule.center()));

    EXPECT_EQ(panel->castsShadow(), compositing);
    const auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(toast->graphicsEffect());
    ASSERT_EQ(shadow != nullptr, compositing);
    if (shadow != nullptr) {
      EXPECT_EQ(shadow->color(), QColor(0, 0, 0, 64));
      EXPECT_EQ(shadow->blurRadius(), 12);
      EXPECT_EQ(shadow->offset(), QPointF(0, 4));
    }
    const QRectF frame = fake.surfaces.frames.at(panel);
    const QRectF content = panel->contentFrame();
    EXPECT_EQ(frame, QRectF(content.x() - 12, content.y() - 16, content.width() + 24, content.height() + 24))
        << "room for the shadow all round";
  }
}

struct Placement {
  const char *name;
  std::vector<std::pair<QRectF, QRectF>> screens; // frame, visible frame
  QPointF pointer;
  QPointF expectedOrigin; // bottom-left of a toast of the given size, global points
};

// Lets GoogleTest print the case's name in place of its bytes.
void PrintTo(const Placement &testCase, std::ostream *os) {
  *os << testCase.name;
}

// Derives from the plain parameterised fixture because the test builds its own desktop, with the
// case's screens in place before the HUD exists.
class ToastPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(ToastPlacement, SitsSixteenPointsInsideTheVisibleFrameOfTheScreenUnderThePointer) {
  const Placement &placement = GetParam();
  FakeDesktop fake;
  // The order of adding counts: the first screen is the main one, used when the pointer is on
  // none.
  for (const auto &[frame, visible] : placement.screens) {
    fake.screens.add(frame).visibleFrame = visible;
  }
  fake.pointer.position = placement.pointer;
  // Declared after the fake desktop it works on, so it is destroyed before it.
  HUD hud(DesktopServices::hud(fake.desktop));
  hud.showToast(QStringLiteral("Copied to clipboard"), QStringLiteral("checkmark.circle.fill"), 2.5);
  // The toast's width depends on text and font, so it is measured here and not written into the
  // cases.
  const QSizeF size = QSizeF(hud.panel()->content()->sizeHint());
  const QRectF frame = hud.panel()->contentFrame();
  EXPECT_EQ(frame.size(), size);
  // Subtracting the width turns a right edge into a left one. Without screens the expected point
  // is the origin itself and stays as it is.
  const QPointF origin =
      placement.screens.empty() ? placement.expectedOrigin : placement.expectedOrigin - QPointF(size.width(), 0);
  // QRectF calls the corner with the smallest y its top left. Where y grows upwards, that is the
  // bottom left.
  EXPECT_EQ(frame.topLeft(), origin) << "origin is the bottom-left corner in global space";
}

// Global coordinates with y growing upwards. A toast's right edge and bottom lie 16 inside the
// visible frame: 1920 - 16 = 1904 and 70 + 16 = 86 here, 3300 - 16 = 3284 and 300 + 16 = 316 on
// the second screen.
const QRectF primary(0, 0, 1920, 1080);
const QRectF primaryVisible(0, 70, 1920, 985); // dock below, menu bar above
// Begins at x 1920, exactly where the primary ends. The case with the pointer at 1920 relies on
// this: a frame's right edge is not part of it, so the point belongs to this screen.
const QRectF secondary(1920, 300, 1440, 900);
const QRectF secondaryVisible(1920, 300, 1380, 900); // dock on the right

INSTANTIATE_TEST_SUITE_P(
    Screens, ToastPlacement,
    ::testing::Values(
        // expectedOrigin holds the right edge x and the bottom y; the test subtracts the width.
        Placement{"primary", {{primary, primaryVisible}, {secondary, secondaryVisible}}, {100, 100}, {1904, 86}},
        Placement{"secondary", {{primary, primaryVisible}, {secondary, secondaryVisible}}, {2000, 400}, {3284, 316}},
        Placement{"max edges belong to the next screen",
                  {{primary, primaryVisible}, {secondary, secondaryVisible}},
                  {1920, 500},
                  {3284, 316}},
        Placement{"pointer on no screen: the main screen",
                  {{primary, primaryVisible}, {secondary, secondaryVisible}},
                  {-50, -50},
                  {1904, 86}},
        Placement{"no screens at all: the creation origin", {}, {10, 10}, {0, 0}}),
    [](const auto &param) {
      // GoogleTest accepts only letters, digits and underscores in test names, so the spaces and
      // colons of the readable names are replaced.
      std::string name = param.param.name;
      // The cast is needed because isalnum is undefined for negative char values.
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

} // namespace
