// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

// The words of a text mark laid out in the bold font they are drawn with, its top-left at
// (0, 0). Layouts are kept between paints, and their glyphs are built piece by piece as the
// pieces come into view, so a long pasted text neither freezes the editor nor is measured
// narrower than it is drawn.
class TextLayout {
public:
  // The layout of `text` at `pixelSize`, from the cache where it was made before.
  static std::shared_ptr<const TextLayout> of(const QString &text, double pixelSize);
  static QFont font(double pixelSize);

  TextLayout(const QString &text, double pixelSize);

  // Everything its glyphs cover.
  QRectF bounds() const { return bounds_; }
  // Draws the glyphs at `topLeft`, outlined, where they meet `visible`.
  void paint(QPainter &painter, const QPointF &topLeft, const QColor &fill, const QPen &outline,
             const QRectF &visible) const;

private:
  struct Piece {
    QString text;
    QPointF baseline; // where its first glyph starts
    QRectF box;       // what its glyphs may cover
    mutable std::optional<QPainterPath> glyphs;
  };
  QFont font_;
  std::vector<Piece> pieces_;
  QRectF bounds_;
};
