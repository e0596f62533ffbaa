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
  OverlayView(const SelectionSession &session, OverlayWindow &window, QImage backdrop);

  // Reads the session again and repaints what changed.
  void refresh();
  const OverlayPlan &plan() const { return plan_; }
  // Frames painted so far.
  int paintCount() const { return paintCount_; }

  // The plan for the session's current state on this view's window.
  OverlayPlan currentPlan() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QRect toWidget(const QRectF &rect) const;
  QRectF toWidgetF(const QRectF &rect) const;
  QPointF toWidget(const QPointF &point) const;
  void paintBase(QPainter &painter, const QRegion &region);
  void paintPill(QPainter &painter, const OverlayPlan::Pill &pill) const;
  const QImage &dimmedBackdrop();

  const SelectionSession &session_;
  OverlayWindow &window_;
  OverlayPlan plan_;
  QImage backdrop_; // the screen under the overlay, with the base already laid over it
  QImage dimmed_;   // the same, dimmed; made when first needed
  QColor accent_;
  int paintCount_ = 0;
};
