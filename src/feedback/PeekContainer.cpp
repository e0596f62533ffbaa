// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/PeekContainer.h"

#include "platform/MainQueue.h"
#include "platform/ScreenInfo.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

// Slides a card between hidden, peeking and open places by keeping two positions: `frameX_`, where
// the card is or is headed, and `visualX_`, where a slide draws it now. A move animates `visualX_`
// while a timed item on the main queue runs `finishMove`, which settles the card and resets the
// area that reacts to the pointer. Pointer events pass through `trackPointer`, which turns
// crossings of that area into opening and closing moves. `placeHosting` combines the drawn
// position with the bob offset and reports the resulting shape.
PeekContainer::PeekContainer(QWidget *hosting, const QSize &size, MainQueue &queue, QWidget *parent)
    : QWidget(parent), hosting_(hosting), queue_(queue), contentWidth_(size.width()) {
  resize(int(size.width() + gap), size.height());
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  hosting_->setParent(this); // child widgets are clipped to the container's bounds
  hosting_->resize(size);
  cardShape_.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
  frameX_ = visualX_ = hiddenX();
  placeHosting();
}

PeekContainer::~PeekContainer() = default;

// Built from the destination, not the drawn position, so bobbing and unfinished slides don't
// affect it.
QRectF PeekContainer::hostingFrame() const {
  return {frameX_, 0, contentWidth_, double(height())};
}

void PeekContainer::setCardShape(const QPainterPath &shape) {
  cardShape_ = shape;
  placeHosting();
}

void PeekContainer::setVisualX(double x) {
  visualX_ = x;
  placeHosting();
}

void PeekContainer::setBobOffset(double offset) {
  bobOffset_ = offset;
  placeHosting();
}

// Rounds the sum of slide and bob to whole pixels. The shape is reported after the move because
// `shape` and `coveredRect` read the widget's actual geometry.
void PeekContainer::placeHosting() {
  hosting_->move(int(std::lround(visualX_ + bobOffset_)), 0);
  if (onShapeChanged) {
    onShapeChanged(shape(), coveredRect());
  }
}

QRectF PeekContainer::coveredRect() const {
  return QRectF(hosting_->geometry()).intersected(QRectF(rect()));
}

QPainterPath PeekContainer::shape() const {
  if (coveredRect().isEmpty()) {
    return {};
  }
  QPainterPath bounds;
  bounds.addRect(QRectF(rect()));
  return cardShape_.translated(hosting_->pos()).intersected(bounds);
}

void PeekContainer::slideInToPeek() {
  moveToX(peekingX(), slideInDuration, [container = QPointer<PeekContainer>(this)] {
    if (container) {
      container->startBobbing();
    }
  });
}

void PeekContainer::startBobbing() {
  // A second group would drive the same `bobOffset` property against the first.
  if (bob_) {
    return;
  }
  // Purely visual: the card's frame and tracking area stay where they are.
  auto *out = new QPropertyAnimation(this, "bobOffset");
  out->setStartValue(0.0);
  out->setEndValue(-bobDistance);
  out->setDuration(int(bobHalfPeriod * 1000));
  out->setEasingCurve(QEasingCurve::InOutSine);
  auto *back = new QPropertyAnimation(this, "bobOffset");
  back->setStartValue(-bobDistance);
  back->setEndValue(0.0);
  back->setDuration(int(bobHalfPeriod * 1000));
  back->setEasingCurve(QEasingCurve::InOutSine);
  auto *group = new QSequentialAnimationGroup(this);
  group->addAnimation(out);
  group->addAnimation(back);
  group->setLoopCount(-1);
  bob_ = group;
  group->start();
}

void PeekContainer::stopBobbing() {
  if (bob_) {
    bob_->stop();
    bob_->deleteLater();
    bob_ = nullptr;
  }
  setBobOffset(0);
}

// Starts from the drawn position, so a move that interrupts another continues without a jump back.
// A card 200 wide has a container 212 wide: hidden is x = 212, peeking is 112 and open is 0.
void PeekContainer::moveToX(double x, double duration, std::function<void()> completion) {
  stopBobbing();
  if (slide_) {
    slide_->stop();
    slide_->deleteLater();
  }
  frameX_ = x;
  slide_ = new QPropertyAnimation(this, "visualX", this);
  slide_->setStartValue(visualX_);
  slide_->setEndValue(x);
  slide_->setDuration(int(duration * 1000));
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  slide_->start();

  // The end of the move drives the state machine, so it runs on the main queue.
  const uint64_t generation = ++moveGeneration_;
  queue_.postAfter(duration,
                   [container = QPointer<PeekContainer>(this), generation, completion = std::move(completion)] {
                     if (container) {
                       container->finishMove(generation);
                     }
                     // Runs even when a newer move has replaced this one or the container is gone,
                     // so completions must check what they touch.
                     if (completion) {
                       completion();
                     }
                   });
}

void PeekContainer::finishMove(uint64_t generation) {
  // An older move's item still arrives after a newer move has begun; snapping then would cut the
  // newer slide short.
  if (generation == moveGeneration_) {
    // The latest move: make sure the card rests exactly where it was sent.
    if (slide_) {
      slide_->stop();
    }
    setVisualX(frameX_);
  }
  // The tracking area always follows the last move to finish.
  trackingArea_.reset();
  pointerInside_ = false;
  const QRectF visible = hostingFrame().intersected(QRectF(rect()));
  if (!visible.isEmpty() && visible.width() > 0) {
    trackingArea_ = visible;
    // Set without calling `mouseEntered`, so a card arriving under a resting pointer doesn't open
    // by itself.
    pointerInside_ = lastPointer_ && rectContainsPoint(visible, *lastPointer_);
  }
}

void PeekContainer::setOpen(bool open) {
  if (isOpen_ == open) {
    return;
  }
  isOpen_ = open;
  moveToX(open ? openX() : peekingX(), openCloseDuration, [container = QPointer<PeekContainer>(this)] {
    if (container && !container->isOpen()) {
      container->startBobbing();
    }
  });
}

void PeekContainer::slideOut(std::function<void()> completion) {
  stopBobbing();
  // Without a tracking area the pointer can't reopen the card while it leaves.
  trackingArea_.reset();
  pointerInside_ = false;
  moveToX(hiddenX(), slideOutDuration, std::move(completion));
}

void PeekContainer::mouseEntered() {
  if (onHover) {
    onHover(true);
  }
  setOpen(true);
}

void PeekContainer::mouseExited() {
  if (onHover) {
    onHover(false);
  }
  setOpen(false);
}

void PeekContainer::pointerMoved(const QPointF &position) {
  trackPointer(position);
}

void PeekContainer::pointerLeft() {
  trackPointer(std::nullopt);
}

void PeekContainer::trackPointer(std::optional<QPointF> position) {
  // Remembered even when nothing is tracked, because `finishMove` needs it to decide whether the
  // pointer is already inside.
  lastPointer_ = position;
  if (!trackingArea_) {
    return;
  }
  const bool inside = position && rectContainsPoint(*trackingArea_, *position);
  if (inside == pointerInside_) {
    return;
  }
  pointerInside_ = inside;
  if (inside) {
    mouseEntered();
  } else {
    mouseExited();
  }
}

bool PeekContainer::event(QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseMove:
    pointerMoved(static_cast<QMouseEvent *>(event)->position());
    return true;
  case QEvent::Enter:
    pointerMoved(static_cast<QEnterEvent *>(event)->position());
    break;
  case QEvent::Leave:
    pointerLeft();
    break;
  default:
    break;
  }
  return QWidget::event(event);
}
