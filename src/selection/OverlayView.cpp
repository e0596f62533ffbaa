// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/OverlayView.h"

#include "selection/OverlayWindow.h"
#include "selection/SelectionSession.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

QColor black(double alpha) {
  return QColor::fromRgbF(0, 0, 0, static_cast<float>(alpha));
}

// Black at `over` laid on black at `under`, as one colour.
double stacked(double under, double over) {
  return 1 - (1 - under) * (1 - over);
}

// Qt's raster engine hands every fill of 96 lines or more to its thread pool in pieces and
// waits for them. For a narrow strip, as the guide lines and the selection's edges give,
// that hand-over costs far more than the pixels: such strips are painted in bands below
// that height, cut at whole points.
template <class Paint> void inBands(const QRectF &rect, Paint paint) {
  constexpr double band = 64;
  constexpr double narrow = 256;
  if (rect.width() > narrow || rect.height() < 96) {
    paint(rect);
    return;
  }
  double top = rect.top();
  while (top < rect.bottom()) {
    const double next = std::min(rect.bottom(), std::floor(top / band) * band + band);
    paint(QRectF(rect.left(), top, rect.width(), next - top));
    top = next;
  }
}

// A guide line's dashes as one row (or column) of pixels: black dashes then white ones,
// four points each, starting at `start`.
QImage dashes(int length, bool vertical) {
  QImage image(vertical ? 1 : length, vertical ? length : 1, QImage::Format_ARGB32_Premultiplied);
  const QRgb black = qPremultiply(qRgba(0, 0, 0, qRound(OverlayPlan::guideBlackAlpha * 255)));
  const QRgb white = qPremultiply(qRgba(255, 255, 255, qRound(OverlayPlan::guideWhiteAlpha * 255)));
  const auto dash = static_cast<int>(OverlayPlan::guideDash);
  for (int i = 0; i < length; ++i) {
    // Vertical lines run upwards from the bottom edge, where the overlay's space starts.
    const int along = vertical ? length - 1 - i : i;
    const QRgb pixel = (along / dash) % 2 == 0 ? black : white;
    if (vertical) {
      image.setPixel(0, i, pixel);
    } else {
      image.setPixel(i, 0, pixel);
    }
  }
  return image;
}

} // namespace

OverlayView::OverlayView(OverlayWindow &window)
    : QWidget(&window), window_(window), accent_(palette().color(QPalette::Active, QPalette::Highlight)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void OverlayView::attach(const SelectionSession *session, QImage backdrop) {
  session_ = session;
  backdrop_ = std::move(backdrop);
  plan_ = currentPlan();
  if (isVisible()) {
    update();
  }
}

OverlayPlan OverlayView::currentPlan() const {
  if (session_ == nullptr) {
    OverlayPlan plan;
    plan.bounds = QRectF(QPointF(0, 0), window_.frame().size());
    return plan;
  }
  OverlayPlan::Input input;
  input.mode = session_->mode();
  input.selection = session_->selection();
  input.hover = session_->hover();
  input.mouse = session_->mouse();
  input.title = session_->title();
  input.windowFrame = window_.frame();
  input.screen = window_.screen();
  return OverlayPlan::make(input);
}

void OverlayView::refresh() {
  OverlayPlan next = currentPlan();
  if (next == plan_) {
    return;
  }
  QRegion damage;
  for (const QRectF &area : OverlayPlan::changedAreas(plan_, next)) {
    damage += toWidget(area);
  }
  plan_ = std::move(next);
  if (!damage.isEmpty()) {
    update(damage);
  }
}

QRectF OverlayView::toWidgetF(const QRectF &rect) const {
  return {rect.x(), height() - (rect.y() + rect.height()), rect.width(), rect.height()};
}

QRect OverlayView::toWidget(const QRectF &rect) const {
  return toWidgetF(rect).toAlignedRect();
}

QPointF OverlayView::toWidget(const QPointF &point) const {
  return {point.x(), height() - point.y()};
}

// The near-invisible base everywhere, and the dimming outside the hole.
void OverlayView::paintBase(QPainter &painter, const QRegion &region) const {
  QRegion clear = region;
  QRegion dimmed;
  if (plan_.hole) {
    clear &= QRegion(toWidgetF(*plan_.hole).toRect());
    dimmed = region - clear;
  }
  painter.save();
  if (!backdrop_.isNull()) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const double scale = backdrop_.devicePixelRatio();
    for (const QRect &rect : region) {
      inBands(QRectF(rect), [&](const QRectF &band) {
        painter.drawImage(band, backdrop_,
                          QRectF(band.x() * scale, band.y() * scale, band.width() * scale, band.height() * scale));
      });
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    // Nothing beneath in this window: the colours replace what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
  }
  // The dimming laid over the base, as one colour.
  const QColor dim = black(stacked(OverlayPlan::baseAlpha, OverlayPlan::dimAlpha));
  const QColor base = black(OverlayPlan::baseAlpha);
  for (const QRect &rect : clear) {
    inBands(QRectF(rect), [&](const QRectF &band) { painter.fillRect(band, base); });
  }
  for (const QRect &rect : dimmed) {
    inBands(QRectF(rect), [&](const QRectF &band) { painter.fillRect(band, dim); });
  }
  painter.restore();
}

void OverlayView::paintPill(QPainter &painter, const OverlayPlan::Pill &pill) const {
  const QRectF capsule = toWidgetF(pill.capsule);
  painter.setPen(Qt::NoPen);
  painter.setBrush(black(OverlayPlan::pillAlpha));
  painter.drawRoundedRect(capsule, pill.radius, pill.radius);
  painter.setPen(Qt::white);
  OverlayPlan::pillText().draw(painter, toWidgetF(pill.textRect), pill.text);
}

void OverlayView::paintEvent(QPaintEvent *event) {
  ++paintCount_;
  QPainter painter(this);
  paintBase(painter, event->region());
  painter.setRenderHint(QPainter::Antialiasing);

  if (plan_.windowHighlight) {
    const QRectF r = toWidgetF(*plan_.windowHighlight);
    QColor fill = accent_;
    fill.setAlphaF(static_cast<float>(OverlayPlan::highlightFillAlpha));
    painter.setBrush(fill);
    painter.setPen(QPen(accent_, OverlayPlan::highlightLineWidth));
    painter.drawRoundedRect(r, OverlayPlan::highlightRadius, OverlayPlan::highlightRadius);
  }
  if (plan_.windowLabel) {
    paintPill(painter, *plan_.windowLabel);
  }

  if (plan_.outline) {
    const auto grey = static_cast<float>(OverlayPlan::outerLineWhite);
    paintHairline(painter, toWidgetF(plan_.outline->outer),
                  QColor::fromRgbF(grey, grey, grey, static_cast<float>(OverlayPlan::outerLineAlpha)));
    paintHairline(painter, toWidgetF(plan_.outline->inner), Qt::white);
  }
  if (plan_.sizeLabel) {
    paintPill(painter, *plan_.sizeLabel);
  }

  if (plan_.guides) {
    paintGuides(painter, event->region().boundingRect());
  }

  if (plan_.hint) {
    paintPill(painter, *plan_.hint);
  }
}

// A one-point line stroked on the edges of `rect`, as four strips.
void OverlayView::paintHairline(QPainter &painter, const QRectF &rect, const QColor &colour) const {
  const QRectF outer = rect.adjusted(-0.5, -0.5, 0.5, 0.5);
  const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
  const auto strip = [&](const QRectF &area) {
    if (area.width() > 0 && area.height() > 0) {
      inBands(area, [&](const QRectF &band) { painter.fillRect(band, colour); });
    }
  };
  if (inner.width() <= 0 || inner.height() <= 0) {
    strip(outer);
    return;
  }
  strip(QRectF(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()));
  strip(QRectF(outer.left(), inner.bottom(), outer.width(), outer.bottom() - inner.bottom()));
  strip(QRectF(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()));
  strip(QRectF(inner.right(), inner.top(), outer.right() - inner.right(), inner.height()));
}

void OverlayView::paintGuides(QPainter &painter, const QRect &dirty) {
  const QPointF cross = toWidget(*plan_.guides);
  if (horizontalDashes_.width() != width()) {
    horizontalDashes_ = dashes(width(), false);
  }
  if (verticalDashes_.height() != height()) {
    verticalDashes_ = dashes(height(), true);
  }
  // Only the lines that cross what is being painted.
  if (cross.y() >= dirty.top() - 1 && cross.y() <= dirty.bottom() + 1) {
    painter.drawImage(QPointF(0, cross.y() - 0.5), horizontalDashes_);
  }
  if (cross.x() >= dirty.left() - 1 && cross.x() <= dirty.right() + 1) {
    inBands(QRectF(cross.x() - 0.5, dirty.top(), 1, dirty.height()), [&](const QRectF &band) {
      painter.drawImage(band, verticalDashes_, QRectF(0, band.y(), 1, band.height()));
    });
  }
}

void OverlayView::changeEvent(QEvent *event) {
  if (event->type() == QEvent::ActivationChange) {
    return;
  }
  QWidget::changeEvent(event);
}

bool OverlayView::event(QEvent *event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    return true;
  }
  return QWidget::event(event);
}

void OverlayView::focusInEvent(QFocusEvent * /*event*/) {}

void OverlayView::focusOutEvent(QFocusEvent * /*event*/) {}
