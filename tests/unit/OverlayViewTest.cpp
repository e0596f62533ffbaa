// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/OverlayView.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "selection/OverlayPool.h"
#include "selection/OverlayWindow.h"
#include "selection/SelectionSession.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using Result = SelectionSession::Result;

// Compares red, green and blue one by one and ignores alpha; the tolerance takes up rounding in
// the blending.
bool near(QRgb pixel, const QColor &expected, int tolerance = 2) {
  const QColor actual(pixel);
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Black painted with opacity a over an opaque colour leaves 1 - a of each channel, so callers pass
// 1 - alpha as the factor.
QColor darkened(const QColor &colour, double factor) {
  return QColor::fromRgbF(static_cast<float>(colour.redF() * factor), static_cast<float>(colour.greenF() * factor),
                          static_cast<float>(colour.blueF() * factor));
}

// Runs a real session with real overlay windows on fake screens. A drag is moveTo, mouseDown and
// moveTo again; the window then shows the result.
class OverlayViewTest : public ::testing::Test {
protected:
  OverlayViewTest() {
    fake.screens.add(QRectF(0, 0, 400, 300));
    fake.screens.add(QRectF(400, 0, 300, 300));
    fake.screenSnapshot.compositing = false;
    fake.pointer.position = QPointF(50, 50);
    // The session is made and begun only after the screens and the pointer are in place.
    session =
        std::make_unique<SelectionSession>(DesktopServices::selection(fake.desktop), std::make_shared<OverlayPool>(),
                                           SelectionSession::Mode::area, std::nullopt, [](const Result &) {});
    session->begin();
  }
  // Ends the session while the fakes it works with still exist.
  ~OverlayViewTest() override { session->finish(Result::cancelled()); }

  void moveTo(const QPointF &point) {
    fake.pointer.position = point;
    // No event is sent for a move: the session polls the pointer, so the fake clock must pass one
    // interval before it notices.
    fake.queue.advance(SelectionSession::pollInterval);
  }
  void mouseDown() {
    InputEvent event;
    event.type = InputEvent::leftMouseDown;
    // The press happens wherever the last moveTo left the pointer.
    event.location = fake.pointer.position;
    fake.eventMonitor.send(event);
  }
  OverlayWindow &window(size_t index) { return *session->windows()[index]; }

  FakeDesktop fake;
  std::unique_ptr<SelectionSession> session;
};

TEST_F(OverlayViewTest, DrawsThePictureDimmedAroundAClearOutlinedSelection) {
  moveTo(QPointF(100, 100));
  mouseDown();
  moveTo(QPointF(300, 250));
  // Global (100, 100, 200, 150) is widget (100, 50, 200, 150) on a 300-point-high overlay.
  const QImage image = window(0).grab().toImage();
  const QColor backdrop = fake.screenSnapshot.colour;
  // The base veil covers the selection too, so even the clear part is darker than the picture;
  // outside it the dimming comes on top.
  const QColor clear = darkened(backdrop, 1 - OverlayPlan::baseAlpha);
  const QColor dimmed = darkened(clear, 1 - OverlayPlan::dimAlpha);
  EXPECT_TRUE(near(image.pixel(200, 120), clear)) << QColor(image.pixel(200, 120)).name().toStdString();
  EXPECT_TRUE(near(image.pixel(20, 280), dimmed)) << QColor(image.pixel(20, 280)).name().toStdString();
  EXPECT_TRUE(near(image.pixel(150, 50), Qt::white));  // the white hairline inside the top edge
  EXPECT_TRUE(near(image.pixel(150, 199), Qt::white)); // and the bottom one
  EXPECT_FALSE(near(image.pixel(150, 49), Qt::white)); // the grey one just outside
  // The size label's dark capsule under the bottom edge, right of centre, above its text.
  image.save(QStringLiteral(VISTEL_TEST_ARTIFACTS "/overlay-view.png"));
  // The label's centre is at x = 300 - 36 = 264 and, with y downwards, 200 + 16 = 216; nine pixels
  // higher is capsule without text.
  const QColor capsule(image.pixel(264, 207));
  EXPECT_LT(capsule.value(), 90);
  // The other screen is only dimmed.
  const QImage other = window(1).grab().toImage();
  EXPECT_TRUE(near(other.pixel(150, 150), dimmed));
}

TEST_F(OverlayViewTest, RepaintingOnlyTheChangedAreasGivesTheSameImageAsAFullPaint) {
  for (size_t i = 0; i < 2; ++i) {
    // Qt keeps a widget with this attribute off the screen, where grabWindow could not read it.
    window(i).setAttribute(Qt::WA_DontShowOnScreen, false);
  }
  QApplication::processEvents();
  moveTo(QPointF(60, 60));
  mouseDown();
  for (const QPointF &p : {QPointF(120, 90), QPointF(121, 93), QPointF(200, 250), QPointF(150, 140)}) {
    moveTo(p);
    // Painting after every move matters: without it Qt would merge the pending updates into one,
    // and the single steps would go untested.
    QApplication::processEvents();
  }
  OverlayWindow &first = window(0);
  // This reads what the partial repaints left on the screen, while grab() below renders the whole
  // widget afresh.
  const QImage incremental = QGuiApplication::primaryScreen()->grabWindow(first.winId()).toImage();
  const QImage full = first.grab().toImage();
  ASSERT_EQ(incremental.size(), full.size());
  EXPECT_EQ(incremental.convertToFormat(QImage::Format_RGB32), full.convertToFormat(QImage::Format_RGB32));
}

} // namespace
