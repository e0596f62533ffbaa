// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/Flash.h"
#include "capture/FlashWindow.h"
#include "fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace {

// Drives the capture flash on a fake desktop whose queue is the clock, so a fade moves on only
// when a test calls advance(). show() opens one window over the given area, and windows() lets go
// of it once its fade is over. The opacity falls from 0.55 to 0 in 0.35 seconds, checked on a live
// window, on the bare curve, and with two flashes overlapping.
TEST(FlashTest, WhiteOverTheRectangleFadesOutIn035Seconds) {
  FakeDesktop fake;
  fake.screens.add({0, 0, 1920, 1080});
  fake.screens.add({1920, 0, 1440, 900});
  Flash flash(fake.surfaces, fake.queue);
  QImage captured(600, 200, QImage::Format_RGB32);
  captured.fill(Qt::black);

  flash.show({2000, 700, 300, 100}, captured);
  ASSERT_EQ(flash.windows().size(), 1U);
  auto *window = qobject_cast<FlashWindow *>(flash.windows().front());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(fake.surfaces.kinds.at(window), Surfaces::Kind::flash) << "click-through and above everything";
  EXPECT_EQ(fake.surfaces.frames.at(window), QRectF(2000, 700, 300, 100));
  EXPECT_DOUBLE_EQ(window->whiteOpacity(), 0.55);

  // The white over black reads as grey, lighter at first, then the picture alone.
  const QImage first = window->grab().toImage();
  EXPECT_NEAR(qRed(first.pixel(10, 10)), 0.55 * 255, 2);

  double last = window->whiteOpacity();
  // 19 frames end at 19/60 = 0.317 s, inside the fade. A straight line would still stand at 0.052
  // there, so the bound of 0.05 below needs a curve that eases towards its end.
  for (int frame = 0; frame < 19; ++frame) {
    fake.queue.advance(1.0 / 60);
    ASSERT_EQ(flash.windows().size(), 1U) << "still fading at " << fake.queue.now();
    EXPECT_LE(window->whiteOpacity(), last);
    last = window->whiteOpacity();
  }
  EXPECT_LT(last, 0.05);
  fake.queue.advance(0.05);
  EXPECT_TRUE(flash.windows().empty()) << "ordered out after the fade";
}

TEST(FlashTest, OpacityCurve) {
  EXPECT_DOUBLE_EQ(Flash::whiteOpacity(0), 0.55);
  EXPECT_NEAR(Flash::whiteOpacity(0.175), 0.275, 1e-9);
  EXPECT_DOUBLE_EQ(Flash::whiteOpacity(0.35), 0);
  EXPECT_DOUBLE_EQ(Flash::whiteOpacity(1), 0);
}

TEST(FlashTest, WithoutAPictureAndTwoAtOnce) {
  FakeDesktop fake;
  fake.screens.add({0, 0, 1920, 1080});
  Flash flash(fake.surfaces, fake.queue);
  flash.show({0, 0, 1920, 1080});
  fake.queue.advance(0.2);
  flash.show({10, 10, 100, 100});
  EXPECT_EQ(flash.windows().size(), 2U);
  const QImage veil = flash.windows().back()->grab().toImage();
  EXPECT_EQ(qAlpha(veil.pixel(5, 5)), qRound(0.55 * 255));
  // The first flash is now 0.4 s old and gone, the second 0.2 s old and still fading.
  fake.queue.advance(0.2);
  EXPECT_EQ(flash.windows().size(), 1U);
  fake.queue.advance(0.2);
  EXPECT_TRUE(flash.windows().empty());
}

} // namespace
