// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/WidgetPointer.h"
#include "platform/wayland/surfaces/PointerEvents.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace {

struct ButtonCase {
  uint32_t code;
  Qt::MouseButton button;
};

TEST(PointerEvents, LinuxButtonCodesAreQtButtons) {
  for (const ButtonCase &c : {ButtonCase{BTN_LEFT, Qt::LeftButton}, ButtonCase{BTN_RIGHT, Qt::RightButton},
                              ButtonCase{BTN_MIDDLE, Qt::MiddleButton}, ButtonCase{BTN_SIDE, Qt::BackButton},
                              ButtonCase{BTN_EXTRA, Qt::ForwardButton}, ButtonCase{BTN_TASK, Qt::NoButton}}) {
    EXPECT_EQ(PointerEvents::button(c.code), c.button) << c.code;
  }
}

TEST(PointerEvents, AWheelNotchIsOneHundredTwentyTheOtherWayRound) {
  EXPECT_EQ(PointerEvents::angleDelta(0, 10), QPoint(0, -120)); // down
  EXPECT_EQ(PointerEvents::angleDelta(0, -10), QPoint(0, 120)); // up
  EXPECT_EQ(PointerEvents::angleDelta(1, 5), QPoint(-60, 0));   // right, half a notch
}

// A container that ignores nothing and records what reaches it, over a button.
class Recorder : public QWidget {
public:
  using QWidget::QWidget;
  std::vector<QEvent::Type> seen;
  QPointF lastMove;
  QPointF lastGlobal;
  QPoint wheel;

protected:
  bool event(QEvent *event) override {
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
      seen.push_back(event->type());
      break;
    case QEvent::MouseMove:
      seen.push_back(event->type());
      lastMove = static_cast<QMouseEvent *>(event)->position();
      lastGlobal = static_cast<QMouseEvent *>(event)->globalPosition();
      break;
    case QEvent::Wheel:
      wheel = static_cast<QWheelEvent *>(event)->angleDelta();
      break;
    default:
      break;
    }
    return QWidget::event(event);
  }
};

// A window Qt keeps off the screen, as a layer surface's widget is, holding a container
// with a button in it.
class WidgetPointerTest : public ::testing::Test {
protected:
  void SetUp() override {
    window_.setAttribute(Qt::WA_DontShowOnScreen);
    window_.resize(200, 100);
    container_ = new Recorder(&window_);
    container_->setGeometry(10, 10, 180, 80);
    container_->setMouseTracking(true);
    button_ = new QPushButton(QStringLiteral("Copy"), container_);
    button_->setGeometry(20, 20, 60, 30); // 30,30 – 90,60 in the window
    QObject::connect(button_, &QPushButton::clicked, [this] { ++clicks_; });
    window_.show();
    pointer_.setOrigin(QPoint(1000, 500));
  }

  QWidget window_;
  Recorder *container_ = nullptr;
  QPushButton *button_ = nullptr;
  int clicks_ = 0;
  WidgetPointer pointer_{window_};
};

TEST_F(WidgetPointerTest, HoverReachesTheWidgetsUnderThePointerAndLeavesThem) {
  pointer_.entered(QPointF(40, 40));
  EXPECT_TRUE(button_->underMouse());
  EXPECT_TRUE(container_->underMouse());
  pointer_.moved(QPointF(150, 70));
  EXPECT_FALSE(button_->underMouse());
  EXPECT_TRUE(container_->underMouse());
  // Moves over the container arrive in its coordinates, with the place in the layout.
  EXPECT_EQ(container_->lastMove, QPointF(140, 60));
  EXPECT_EQ(container_->lastGlobal, QPointF(1150, 570));
  pointer_.left();
  EXPECT_FALSE(container_->underMouse());
  ASSERT_FALSE(container_->seen.empty());
  EXPECT_EQ(container_->seen.front(), QEvent::Enter);
  EXPECT_EQ(container_->seen.back(), QEvent::Leave);
}

TEST_F(WidgetPointerTest, AClickOnTheButtonRunsItAndAPressOutsideDoesNot) {
  pointer_.entered(QPointF(40, 40));
  pointer_.button(QPointF(40, 40), Qt::LeftButton, true, 1000);
  pointer_.button(QPointF(40, 40), Qt::LeftButton, false, 1100);
  EXPECT_EQ(clicks_, 1);
  // Pressed beside it and released over it: no click.
  pointer_.moved(QPointF(150, 70));
  pointer_.button(QPointF(150, 70), Qt::LeftButton, true, 2000);
  pointer_.moved(QPointF(40, 40));
  pointer_.button(QPointF(40, 40), Qt::LeftButton, false, 2100);
  EXPECT_EQ(clicks_, 1);
  // A release whose press never came (the pointer came in pressed) clicks nothing either.
  pointer_.button(QPointF(40, 40), Qt::LeftButton, false, 3000);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(pointer_.buttons(), Qt::NoButton);
}

TEST_F(WidgetPointerTest, MovesAChildIgnoresReachItsParentAndTheWheelTheWidgetUnderThePointer) {
  // A tracking child that has no use for a move unpressed, as the card's thumbnail.
  button_->setMouseTracking(true);
  pointer_.entered(QPointF(40, 40));
  pointer_.moved(QPointF(45, 42));
  EXPECT_EQ(container_->lastMove, QPointF(35, 32));
  pointer_.wheel(QPointF(150, 70), QPoint(0, -120));
  EXPECT_EQ(container_->wheel, QPoint(0, -120));
}

// A press after a press of the same button, soon and near, is a double click too; a third
// starts anew, and a slow, distant or returning second press is a single one.
class DoubleClicks : public QWidget {
public:
  using QWidget::QWidget;
  int doubles = 0;

protected:
  void mouseDoubleClickEvent(QMouseEvent * /*event*/) override { ++doubles; }
};

TEST(WidgetPointer, ASecondPressSoonAndNearIsADoubleClick) {
  DoubleClicks window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(200, 100);
  window.show();
  WidgetPointer pointer(window);
  pointer.entered(QPointF(40, 40));
  const auto click = [&pointer](QPointF at, unsigned time) {
    pointer.button(at, Qt::LeftButton, true, time);
    pointer.button(at, Qt::LeftButton, false, time + 20);
  };
  click(QPointF(40, 40), 1000);
  click(QPointF(41, 40), 1150);
  EXPECT_EQ(window.doubles, 1);
  click(QPointF(41, 40), 1300); // a third press is a first one again
  EXPECT_EQ(window.doubles, 1);
  click(QPointF(41, 40), 5000);  // too late
  click(QPointF(120, 80), 5100); // too far
  pointer.left();
  pointer.entered(QPointF(120, 80));
  click(QPointF(120, 80), 5200); // the pointer went out and came back
  EXPECT_EQ(window.doubles, 1);
}

} // namespace
