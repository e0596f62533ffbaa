// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pins/PinWindow.h"

#include "platform/Clipboard.h"
#include "platform/Surfaces.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {

// One notch of a mouse wheel, as Qt counts it.
constexpr int notch = 120;

} // namespace

PinWindow::PinWindow(Services services, const QImage &picture, const PinPlan &plan)
    : services_(services), picture_(picture), plan_(plan) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Pinned Picture"));
  setFocusPolicy(Qt::ClickFocus);
  services_.surfaces.prepare(*this, Surfaces::Kind::pin);
  applyFrame();
}

void PinWindow::applyFrame() {
  services_.surfaces.setFrame(*this, plan_.frame());
}

void PinWindow::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  // Translucent in its own pixels: not every desktop blends a window's opacity.
  painter.setOpacity(plan_.opacity());
  const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
  if (pixels == picture_.size()) {
    painter.drawImage(rect(), picture_);
  } else {
    // Scaled once for each size it shows at, not at every paint.
    if (scaled_.size() != pixels) {
      scaled_ = picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(rect(), scaled_);
  }
  // A hairline keeps a pin apart from a desktop of its colours.
  painter.setPen(QColor(0, 0, 0, 72));
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void PinWindow::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  QPainterPath everywhere;
  everywhere.addRect(rect());
  services_.surfaces.setShape(*this, everywhere, rect());
}

void PinWindow::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  if (!services_.surfaces.startMove(*this)) {
    plan_.press(services_.surfaces.globalPoint(event->globalPosition()));
  }
}

void PinWindow::mouseMoveEvent(QMouseEvent *event) {
  if (plan_.dragTo(services_.surfaces.globalPoint(event->globalPosition()))) {
    applyFrame();
  }
}

void PinWindow::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    mouseMoveEvent(event);
    plan_.release();
  }
}

void PinWindow::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    close();
  }
}

void PinWindow::wheelEvent(QWheelEvent *event) {
  const int delta = event->angleDelta().y();
  if ((wheelRest_ > 0 && delta < 0) || (wheelRest_ < 0 && delta > 0)) {
    wheelRest_ = 0; // turned back: what was left over counts no more
  }
  wheelRest_ += delta;
  const int notches = wheelRest_ / notch;
  wheelRest_ -= notches * notch;
  if (notches == 0) {
    return;
  }
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    // Where nothing blends with the desktop behind, a translucent pin would only go dark.
    if (services_.surfaces.isTranslucent(*this) && plan_.fadeBy(notches)) {
      update();
    }
    return;
  }
  if (plan_.zoomBy(notches, services_.surfaces.globalPoint(event->globalPosition()))) {
    applyFrame();
    update();
  }
}

void PinWindow::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) {
    close();
  } else if (event->matches(QKeySequence::Copy)) {
    services_.clipboard.writeImage(picture_);
  } else {
    QWidget::keyPressEvent(event);
  }
}
