// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/StyledWindow.h"

#include "platform/Pointer.h"
#include "platform/Screens.h"
#include "platform/Surfaces.h"
#include "windows/WindowServices.h"
#include "windows/WindowStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

// Makes a fixed-size top-level window around one content widget. The layout has no margins and
// makes the content a child of the window, which then owns it. makeStyledWindow() builds the
// window first and then sets its frame through the surfaces service.
StyledWindow::StyledWindow(const QString &title, QSize size, QWidget *content)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      content_(content) {
  setWindowTitle(title);
  setFixedSize(size);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content_);
}

void StyledWindow::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), WindowStyle::windowBackground(palette()));
}

// Presses that no control took arrive here: they move the window.
void StyledWindow::mousePressEvent(QMouseEvent *event) {
  // windowHandle() is null until the native window exists, so it is checked before asking for a
  // system move.
  if (event->button() == Qt::LeftButton && windowHandle() != nullptr) {
    windowHandle()->startSystemMove();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

StyledWindow *makeStyledWindow(const WindowServices &services, const QString &title, QSize size, QWidget *content) {
  auto *window = new StyledWindow(title, size, content);
  // When no screen contains the pointer, no frame is set.
  if (const auto screen = services.screens.screenContaining(services.pointer.location())) {
    // An empty visible frame falls back to the whole screen. A 400 by 300 window in a 1000 by 800
    // area at the origin lands at (300, 250).
    const QRectF area = screen->visibleFrame.isEmpty() ? screen->frame : screen->visibleFrame;
    QRectF frame(QPointF(0, 0), QSizeF(size));
    frame.moveCenter(area.center());
    services.surfaces.setFrame(*window, frame);
  }
  return window;
}
