// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/FeedbackPanel.h"

#include "feedback/FeedbackStyle.h"
#include "platform/MainQueue.h"
#include "platform/Surfaces.h"

#include <QGraphicsDropShadowEffect>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>

// Wraps a content widget in a window with room for its shadow and manages the window's place,
// opacity and end. Callers give positions and shapes for the content alone, and the panel adds the
// shadow room before passing them to Surfaces. It starts with an empty shape, so setContentShape()
// must be called before anything is seen. Fades run as a property animation with a closing step on
// the main queue, and orderOut() ends the panel's life.
FeedbackPanel::FeedbackPanel(Surfaces &surfaces, MainQueue &queue, QWidget *content, const QMargins &shadowRoom)
    : surfaces_(surfaces), queue_(queue), content_(content), shadowRoom_(shadowRoom) {
  surfaces_.prepare(*this, Surfaces::Kind::panel);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  // The panel becomes the content's parent and so deletes it when it is itself deleted.
  content_->setParent(this);
  content_->move(shadowRoom_.left(), shadowRoom_.top());
  resize(content_->size().grownBy(shadowRoom_));
  if (castsShadow()) {
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(FeedbackStyle::shadowColor());
    shadow->setBlurRadius(FeedbackStyle::shadowBlur);
    shadow->setOffset(0, FeedbackStyle::shadowOffset);
    content_->setGraphicsEffect(shadow);
  }
  // Nothing shows until the content says what it covers.
  setContentShape(QPainterPath(), QRectF());
}

bool FeedbackPanel::castsShadow() const {
  return surfaces_.isTranslucent(*this);
}

// With room of 8 above and 16 below, content at y 100 and 50 high gives a window from y 84 that is
// 74 high. contentFrame_ keeps the content's own frame.
void FeedbackPanel::placeContent(const QRectF &globalFrame) {
  contentFrame_ = globalFrame;
  // Global space has y up: the room above the content is at the frame's top.
  surfaces_.setFrame(*this, QRectF(globalFrame.x() - shadowRoom_.left(), globalFrame.y() - shadowRoom_.bottom(),
                                   globalFrame.width() + shadowRoom_.left() + shadowRoom_.right(),
                                   globalFrame.height() + shadowRoom_.top() + shadowRoom_.bottom()));
}

void FeedbackPanel::orderFrontRegardless() {
  show();
  raise();
}

void FeedbackPanel::orderOut() {
  if (orderedOut_) {
    return;
  }
  // Set before hiding, so a second call does nothing. Deletion waits for the event loop because
  // the call may come from the panel's own fade completion.
  orderedOut_ = true;
  hide();
  deleteLater();
}

void FeedbackPanel::setAlpha(double alpha) {
  targetAlpha_ = alpha;
  showAlpha(alpha);
}

void FeedbackPanel::showAlpha(double alpha) {
  alpha_ = alpha;
  surfaces_.setAlpha(*this, alpha);
}

void FeedbackPanel::fade(double alpha, double seconds, std::function<void()> completion) {
  // The target changes at once, while alpha_ follows step by step through showAlpha(), the
  // property's writer, which leaves the target alone.
  targetAlpha_ = alpha;
  // No start value is set, so the animation begins at the opacity the panel has now.
  auto *animation = new QPropertyAnimation(this, "alpha", this);
  animation->setDuration(int(seconds * 1000));
  animation->setEndValue(alpha);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  // The end of the fade is a step of the state machine: it runs on the main queue.
  queue_.postAfter(seconds, [panel = QPointer<FeedbackPanel>(this), alpha, completion = std::move(completion)] {
    if (!panel) {
      return;
    }
    // Sets the final opacity outright, whether or not the animation's last step has come by now;
    // completion then finds the fade finished.
    panel->showAlpha(alpha);
    if (completion) {
      completion();
    }
  });
}

void FeedbackPanel::setContentShape(const QPainterPath &shape, const QRectF &hitArea) {
  // The same offset at which the constructor placed the content, turning content coordinates into
  // the panel's.
  const QPointF offset(shadowRoom_.left(), shadowRoom_.top());
  surfaces_.setShape(*this, shape.translated(offset), hitArea.translated(offset));
}
