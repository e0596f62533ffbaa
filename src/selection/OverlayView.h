// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "selection/OverlayPlan.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class OverlayWindow;
class SelectionSession;

// Draws one overlay from the session's state: the dimming with its clear hole, the area
// outline or the hovered window's highlight, the labels, the guide lines and the hint.
// Only what changed since the last drawing is painted again.
class OverlayView : public QWidget {
public:
  explicit OverlayView(OverlayWindow &window);

  // Draws for `session` from now on (none: draws nothing new), over `backdrop` when the
  // window shows a picture of the screen.
  void attach(const SelectionSession *session, QImage backdrop);
  // Reads the session again and repaints what changed.
  void refresh();
  const OverlayPlan &plan() const { return plan_; }
  // Frames painted so far.
  int paintCount() const { return paintCount_; }

  // The plan for the session's current state on this view's window.
  OverlayPlan currentPlan() const;

protected:
  // Activation and focus change nothing on an overlay: no repaint of the whole screen.
  bool event(QEvent *event) override;
  void changeEvent(QEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QRect toWidget(const QRectF &rect) const;
  QRectF toWidgetF(const QRectF &rect) const;
  QPointF toWidget(const QPointF &point) const;
  void paintBase(QPainter &painter, const QRegion &region) const;
  void paintGuides(QPainter &painter, const QRect &dirty);
  void paintHairline(QPainter &painter, const QRectF &rect, const QColor &colour) const;
  void paintPill(QPainter &painter, const OverlayPlan::Pill &pill) const;

  const SelectionSession *session_ = nullptr;
  OverlayWindow &window_;
  OverlayPlan plan_;
  QImage backdrop_; // the screen under the overlay
  QColor accent_;
  QImage horizontalDashes_;
  QImage verticalDashes_;
  int paintCount_ = 0;
};
