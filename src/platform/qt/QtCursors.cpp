// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtCursors.h"

#include <QGuiApplication>
#include <QPixmap>

namespace {
constexpr qint64 crosshairKey = -1;
} // namespace

void QtCursors::setArrow() {
  if (overriding_) {
    QGuiApplication::restoreOverrideCursor();
    overriding_ = false;
  }
  current_.reset();
}

void QtCursors::setCrosshair() {
  show(QCursor(Qt::CrossCursor), crosshairKey);
}

void QtCursors::setImage(const QImage &image, const QPointF &hotSpot) {
  const qint64 key = image.cacheKey();
  if (!imageCursor_ || imageKey_ != key) {
    imageCursor_ = QCursor(QPixmap::fromImage(image), qRound(hotSpot.x()), qRound(hotSpot.y()));
    imageKey_ = key;
  }
  show(*imageCursor_, key);
}

// Called on every poll: only a change of shape reaches the window system.
void QtCursors::show(const QCursor &cursor, qint64 key) {
  if (current_ == key) {
    return;
  }
  if (overriding_) {
    QGuiApplication::changeOverrideCursor(cursor);
  } else {
    QGuiApplication::setOverrideCursor(cursor);
    overriding_ = true;
  }
  current_ = key;
}
