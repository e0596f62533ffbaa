#include "fake/FakeDesktop.h"
#include "feedback/HUD.h"
#include "feedback/ToastView.h"

#include <gtest/gtest.h>

namespace {

struct ToastFixture : ::testing::Test {
  ToastFixture() {
    fake.screens.add(QRectF(0, 0, 1920, 1080), 1.0, 1);
    fake.pointer.position = {500, 500};
  }
  FakeDesktop fake;
  HUD hud{fake.desktop};
};

TEST_F(ToastFixture, ShowsAtTheBottomRightOfTheScreenUnderThePointerAndDismissesItself) {
  ScreenInfo &right = fake.screens.add(QRectF(1920, 200, 1280, 800), 1.0, 2);
  right.visibleFrame = QRectF(1920, 260, 1200, 740); // a dock at the bottom and one at the right
  fake.pointer.position = {2500, 600};

  hud.showToast(QStringLiteral("Copied to clipboard"), QStringLiteral("checkmark.circle.fill"), 2.5);
  FeedbackPanel *panel = hud.panel();
  ASSERT_NE(panel, nullptr);
  const QRectF frame = fake.surfaces->frames.at(panel);
  EXPECT_EQ(fake.surfaces->kinds.at(panel), Surfaces::Kind::panel);
  EXPECT_DOUBLE_EQ(frame.x() + frame.width(), 1920 + 1200 - 16);
  EXPECT_DOUBLE_EQ(frame.y(), 260 + 16);
  EXPECT_EQ(frame.size().toSize(), panel->content()->sizeHint());

  fake.queue.advance(2.49);
  EXPECT_EQ(hud.panel(), panel);
  fake.queue.advance(0.01);
  EXPECT_EQ(hud.panel(), nullptr);
}

} // namespace
