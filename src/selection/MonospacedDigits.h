// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QString>

class QPainter;
class QRectF;

// Text laid out with every digit in a cell as wide as the font's widest digit, so a
// number keeps its width while it changes (many fonts' own digits are proportional).
// Lines are centred on one another.
class MonospacedDigits {
public:
  explicit MonospacedDigits(const QFont &font);

  const QFont &font() const { return font_; }
  double digitWidth() const { return digitWidth_; }
  // The size of the text, every line included.
  QSizeF size(const QString &text) const;
  // Draws the text centred in `rect` with the painter's pen.
  void draw(QPainter &painter, const QRectF &rect, const QString &text) const;

private:
  double lineWidth(const QString &line) const;
  double lineHeight() const;
  void drawLine(QPainter &painter, double x, double baseline, const QString &line) const;

  QFont font_;
  QFontMetricsF metrics_;
  double digitWidth_ = 0;
};
