// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/SymbolIcons.h"

#include "feedback/SymbolPainter.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

namespace {

// Draws a symbol at any size, tinted with the palette's text colour for the mode.
class DrawnSymbolEngine : public QIconEngine {
public:
  explicit DrawnSymbolEngine(QString name) : name_(std::move(name)) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette = QGuiApplication::palette();
    // The palette is read at each paint, so a changed colour scheme shows the next time the icon
    // is drawn.
    QColor color = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                 mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    SymbolPainter::paint(*painter, name_, QRectF(rect), color);
    painter->restore();
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap result(size);
    // A new pixmap's contents are undefined, so it is cleared before the symbol is drawn over it.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return result;
  }

  QIconEngine *clone() const override { return new DrawnSymbolEngine(name_); }
  QString key() const override { return QStringLiteral("vistel-symbol"); }

private:
  QString name_;
};

} // namespace

QIcon symbolIcon(const QString &name) {
  const QString themeName = SymbolPainter::themeName(name);
  // The drawn engine is the fallback for two cases: a symbol without a theme counterpart, and a
  // theme that lacks the icon.
  if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName)) {
    return QIcon::fromTheme(themeName);
  }
  return QIcon(new DrawnSymbolEngine(name));
}

QPixmap symbolPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio) {
  // Works in device pixels: size 16 at ratio 1.5 gives a side of 24. The minimum of 1 keeps a zero
  // size from producing a null pixmap.
  const int side = std::max(1, int(std::lround(size * devicePixelRatio)));
  QPixmap result(side, side);
  result.fill(Qt::transparent);
  {
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    SymbolPainter::paint(painter, name, QRectF(0, 0, side, side), color);
  }
  // Set after painting, so the drawing above uses raw pixel coordinates; the 24-pixel result then
  // measures 16 points.
  result.setDevicePixelRatio(devicePixelRatio);
  return result;
}

bool isKnownSymbol(const QString &name) {
  return SymbolPainter::knows(name);
}
