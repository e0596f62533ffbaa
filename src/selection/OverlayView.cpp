#include "selection/OverlayView.h"

#include "selection/OverlayWindow.h"
#include "selection/SelectionSession.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor black(double alpha) {
  return QColor::fromRgbF(0, 0, 0, static_cast<float>(alpha));
}

// Black at `over` laid on black at `under`, as one colour.
double stacked(double under, double over) {
  return 1 - (1 - under) * (1 - over);
}

} // namespace

OverlayView::OverlayView(const SelectionSession &session, OverlayWindow &window, QImage backdrop)
    : QWidget(&window), session_(session), window_(window), backdrop_(std::move(backdrop)),
      accent_(palette().color(QPalette::Active, QPalette::Highlight)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  if (!backdrop_.isNull()) {
    QPainter painter(&backdrop_);
    painter.fillRect(backdrop_.rect(), black(OverlayPlan::baseAlpha));
  }
  plan_ = currentPlan();
}

OverlayPlan OverlayView::currentPlan() const {
  OverlayPlan::Input input;
  input.mode = session_.mode();
  input.selection = session_.selection();
  input.hover = session_.hover();
  input.mouse = session_.mouse();
  input.title = session_.title();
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

const QImage &OverlayView::dimmedBackdrop() {
  if (dimmed_.isNull()) {
    dimmed_ = backdrop_.copy();
    QPainter painter(&dimmed_);
    painter.fillRect(dimmed_.rect(), black(OverlayPlan::dimAlpha));
  }
  return dimmed_;
}

// The near-invisible base everywhere, and the dimming outside the hole.
void OverlayView::paintBase(QPainter &painter, const QRegion &region) {
  QRegion clear = region;
  QRegion dimmed;
  if (plan_.hole) {
    clear &= QRegion(toWidgetF(*plan_.hole).toRect());
    dimmed = region - clear;
  }
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (backdrop_.isNull()) {
    const QColor dim = black(stacked(OverlayPlan::baseAlpha, OverlayPlan::dimAlpha));
    for (const QRect &rect : clear) {
      painter.fillRect(rect, black(OverlayPlan::baseAlpha));
    }
    for (const QRect &rect : dimmed) {
      painter.fillRect(rect, dim);
    }
  } else {
    const double scale = backdrop_.devicePixelRatio();
    const auto blit = [&](const QRect &rect, const QImage &image) {
      painter.drawImage(QRectF(rect), image,
                        QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale));
    };
    for (const QRect &rect : clear) {
      blit(rect, backdrop_);
    }
    for (const QRect &rect : dimmed) {
      blit(rect, dimmedBackdrop());
    }
  }
  painter.restore();
}

void OverlayView::paintPill(QPainter &painter, const OverlayPlan::Pill &pill) const {
  const QRectF capsule = toWidgetF(pill.capsule);
  painter.setPen(Qt::NoPen);
  painter.setBrush(black(OverlayPlan::pillAlpha));
  painter.drawRoundedRect(capsule, pill.radius, pill.radius);
  painter.setPen(Qt::white);
  painter.setFont(OverlayPlan::pillFont());
  painter.drawText(toWidgetF(pill.textRect), Qt::AlignCenter, pill.text);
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
    painter.setBrush(Qt::NoBrush);
    const auto grey = static_cast<float>(OverlayPlan::outerLineWhite);
    painter.setPen(QPen(QColor::fromRgbF(grey, grey, grey, static_cast<float>(OverlayPlan::outerLineAlpha)), 1));
    painter.drawRect(toWidgetF(plan_.outline->outer));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(toWidgetF(plan_.outline->inner));
  }
  if (plan_.sizeLabel) {
    paintPill(painter, *plan_.sizeLabel);
  }

  if (plan_.guides) {
    const QPointF cross = toWidget(*plan_.guides);
    const QRectF bounds = rect();
    // Only the parts of the lines inside what is being painted: keeps the dashes cheap.
    const QRect dirty = event->region().boundingRect();
    QPainterPath lines;
    if (cross.y() >= dirty.top() - 1 && cross.y() <= dirty.bottom() + 1) {
      lines.moveTo(bounds.left(), cross.y());
      lines.lineTo(bounds.right() + 1, cross.y());
    }
    if (cross.x() >= dirty.left() - 1 && cross.x() <= dirty.right() + 1) {
      // Upwards from the bottom edge, so the dashes start where the overlay's space does.
      lines.moveTo(cross.x(), bounds.bottom() + 1);
      lines.lineTo(cross.x(), bounds.top());
    }
    QPen pen(black(OverlayPlan::guideBlackAlpha), 1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({OverlayPlan::guideDash, OverlayPlan::guideDash});
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawPath(lines);
    pen.setColor(QColor::fromRgbF(1, 1, 1, static_cast<float>(OverlayPlan::guideWhiteAlpha)));
    pen.setDashOffset(OverlayPlan::guideDash);
    painter.setPen(pen);
    painter.drawPath(lines);
  }

  if (plan_.hint) {
    paintPill(painter, *plan_.hint);
  }
}
