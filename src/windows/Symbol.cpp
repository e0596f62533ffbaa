/*
 * Draws a filled circle for every symbol, whatever its name, and offers a fixed-size widget that
 * repaints when its name or colour is set.
 */
#include "windows/Symbol.h"

#include "windows/WindowStyle.h"

#include <QPainter>

namespace Symbol {

void paint(QPainter &painter, const QString & /*name*/, const QRectF &box, const QColor &color) {
  // Saving and restoring keeps the pen, brush and render hint from leaking into the caller's later
  // drawing.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  // The shorter side sets the diameter, so a 20 by 10 box gets a circle 6 across, centred.
  const qreal side = std::min(box.width(), box.height()) * 0.6;
  painter.drawEllipse(QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side));
  painter.restore();
}

} // namespace Symbol

SymbolView::SymbolView(const QString &name, int size, QWidget *parent) : QWidget(parent), name_(name) {
  setFixedSize(size, size);
}

void SymbolView::setName(const QString &name) {
  name_ = name;
  update();
}

void SymbolView::setColorName(const QString &colorName) {
  colorName_ = colorName;
  update();
}

void SymbolView::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  // The colour is resolved on each paint, so it follows the current palette.
  const QColor color = colorName_.isEmpty() ? WindowStyle::tone(palette(), WindowStyle::Tone::tertiary)
                                            : WindowStyle::named(colorName_, palette());
  Symbol::paint(painter, name_, QRectF(rect()), color);
}
