// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/OverlayWindow.h"

#include "platform/Surfaces.h"
#include "selection/OverlayView.h"

#include <QResizeEvent>

// A full-screen shell around a single child view, sized here to match the window at all times.
// `present()` comes before `show()` and `retire()` after `hide()`, so one window can serve several
// sessions in turn. The remaining handlers keep activation and focus events from QWidget.
OverlayWindow::OverlayWindow(bool seeThrough) : seeThrough_(seeThrough), view_(new OverlayView(*this)) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
}

OverlayWindow::~OverlayWindow() = default;

void OverlayWindow::present(const SelectionSession &session, const ScreenInfo &screen, QImage backdrop,
                            Surfaces &surfaces) {
  place(screen, surfaces);
  if (picturesBeneath_) {
    surfaces.showBeneath(*this, backdrop);
    backdrop = QImage();
  }
  view_->attach(&session, std::move(backdrop));
}

void OverlayWindow::prepare(const ScreenInfo &screen, Surfaces &surfaces) {
  place(screen, surfaces);
  winId(); // the native window, made now rather than when the first selection shows
}

void OverlayWindow::place(const ScreenInfo &screen, Surfaces &surfaces) {
  screen_ = screen;
  surfaces.prepare(*this, Surfaces::Kind::overlay);
  // Where the desktop lays the picture beneath the window, the window paints over it as
  // over a composited desktop.
  picturesBeneath_ = surfaces.picturesBeneath(*this, screen);
  setAttribute(Qt::WA_TranslucentBackground, seeThrough_ || picturesBeneath_);
  surfaces.setFrame(*this, screen.frame);
  view_->setGeometry(rect());
}

void OverlayWindow::retire() {
  // The view keeps a plain pointer to the session, so it must be cleared before the session dies.
  view_->attach(nullptr, QImage());
}

void OverlayWindow::resizeEvent(QResizeEvent *event) {
  view_->setGeometry(QRect(QPoint(0, 0), event->size()));
  QWidget::resizeEvent(event);
}

void OverlayWindow::changeEvent(QEvent *event) {
  if (event->type() == QEvent::ActivationChange) {
    return;
  }
  QWidget::changeEvent(event);
}

bool OverlayWindow::event(QEvent *event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    return true;
  }
  return QWidget::event(event);
}

// QWidget's own handler would call `update()`, since the focus policy accepts focus.
void OverlayWindow::focusInEvent(QFocusEvent * /*event*/) {}

void OverlayWindow::focusOutEvent(QFocusEvent * /*event*/) {}
