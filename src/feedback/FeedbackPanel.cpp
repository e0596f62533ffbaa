#include "feedback/FeedbackPanel.h"

#include "platform/MainQueue.h"
#include "platform/Surfaces.h"

#include <QPointer>
#include <QPropertyAnimation>

FeedbackPanel::FeedbackPanel(Surfaces &surfaces, MainQueue &queue, QWidget *content)
    : queue_(queue), content_(content) {
  surfaces.prepare(*this, Surfaces::Kind::panel);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  content_->setParent(this);
  content_->move(0, 0);
  resize(content_->size());
}

void FeedbackPanel::orderFrontRegardless() {
  show();
  raise();
}

void FeedbackPanel::orderOut() {
  if (orderedOut_) {
    return;
  }
  orderedOut_ = true;
  hide();
  deleteLater();
}

void FeedbackPanel::setAlpha(double alpha) {
  targetAlpha_ = alpha;
  setWindowOpacity(alpha);
}

void FeedbackPanel::fade(double alpha, double seconds, std::function<void()> completion) {
  targetAlpha_ = alpha;
  auto *animation = new QPropertyAnimation(this, "windowOpacity", this);
  animation->setDuration(int(seconds * 1000));
  animation->setEndValue(alpha);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  // The end of the fade is a step of the state machine: it runs on the main queue.
  queue_.postAfter(seconds, [panel = QPointer<FeedbackPanel>(this), alpha, completion = std::move(completion)] {
    if (!panel) {
      return;
    }
    panel->setWindowOpacity(alpha);
    if (completion) {
      completion();
    }
  });
}
