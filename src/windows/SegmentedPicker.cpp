// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SegmentedPicker.h"

#include "windows/WindowStyle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Draws a row of equal segments and keeps the index of the selected one. Mouse presses and the
// arrow keys both go through setSelectedIndex(), the one place that changes the selection, asks
// for a repaint and emits the signal. Painting and hit testing share segmentRect(), so a press
// selects the segment drawn under it.
SegmentedPicker::SegmentedPicker(const QStringList &segments, QWidget *parent) : QWidget(parent), segments_(segments) {
  setFont(WindowStyle::font(12));
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::TabFocus);
}

// Out-of-range indexes are ignored, which lets the arrow keys pass -1 or one past the end
// unchecked. Setting the current index emits nothing, so a listener may set it again from the
// signal without looping.
void SegmentedPicker::setSelectedIndex(int index) {
  if (index < 0 || index >= segments_.size() || index == selected_) {
    return;
  }
  selected_ = index;
  update();
  Q_EMIT selectedIndexChanged(index);
}

// Both edges come from the same integer formula, so neighbours meet without a gap and the last one
// ends at width(). A width of 100 with three segments gives edges 0, 33, 66 and 100, hence widths
// 33, 33 and 34.
QRect SegmentedPicker::segmentRect(int index) const {
  const int count = static_cast<int>(segments_.size());
  const int left = width() * index / count;
  const int right = width() * (index + 1) / count;
  return {left, 0, right - left, height};
}

QSize SegmentedPicker::sizeHint() const {
  int widest = 0;
  for (const QString &segment : segments_) {
    widest = std::max(widest, fontMetrics().horizontalAdvance(segment));
  }
  return {(widest + 24) * static_cast<int>(segments_.size()), height};
}

void SegmentedPicker::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = WindowStyle::primary(palette());
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(WindowStyle::withOpacity(primary, 0.08), 1));
  painter.setBrush(WindowStyle::withOpacity(primary, 0.07));
  painter.drawRoundedRect(box, 6, 6);
  for (int index = 0; index < segments_.size(); ++index) {
    const QRectF segment = QRectF(segmentRect(index)).adjusted(2, 2, -2, -2);
    if (index == selected_) {
      painter.setPen(QPen(WindowStyle::withOpacity(primary, 0.10), 0.5));
      painter.setBrush(WindowStyle::isDark(palette()) ? WindowStyle::withOpacity(primary, 0.22)
                                                      : WindowStyle::controlBackground(palette()));
      painter.drawRoundedRect(segment, 4.5, 4.5);
    } else if (index != selected_ + 1 && index > 0) {
      // A divider sits on a segment's left edge, but not beside the selected one: of four segments
      // with the first selected, only the third and fourth get one.
      painter.setPen(QPen(WindowStyle::withOpacity(primary, 0.12), 1));
      const qreal x = segmentRect(index).left();
      painter.drawLine(QPointF(x, 6), QPointF(x, height - 6));
    }
    QFont font = this->font();
    font.setWeight(index == selected_ ? QFont::Medium : QFont::Normal);
    painter.setFont(font);
    painter.setPen(primary);
    painter.drawText(segment, Qt::AlignCenter, segments_[index]);
  }
}

void SegmentedPicker::mousePressEvent(QMouseEvent *event) {
  for (int index = 0; index < segments_.size(); ++index) {
    if (segmentRect(index).contains(event->position().toPoint())) {
      setSelectedIndex(index);
      return;
    }
  }
}

void SegmentedPicker::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Left) {
    setSelectedIndex(selected_ - 1);
  } else if (event->key() == Qt::Key_Right) {
    setSelectedIndex(selected_ + 1);
  } else {
    QWidget::keyPressEvent(event);
  }
}
