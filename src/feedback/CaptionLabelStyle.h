// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The card's caption: the symbol tinted green, 5 points before the title, both
// vertically centred; the title keeps the label's colour. A title wider than its room is
// set narrower (Linux's usual faces are wider than the one the card was drawn for) and is
// cut off at the end only where even the narrowest setting leaves it too wide.
struct CaptionLabelStyle {
  static constexpr double spacing = 5;
  // The narrowest setting of the face, as a percentage of its width.
  static constexpr int narrowestStretch = QFont::ExtraCondensed;

  struct Title {
    QString text;
    QFont font;
  };

  // Paints the label into `rect`; returns the width it used.
  static double paint(QPainter &painter, const QRectF &rect, const QString &symbol, const QString &title,
                      const QFont &font, const QColor &titleColor);
  // The title as it fits in `rect` beside the symbol, and the font it is set in.
  static Title fittedTitle(const QRectF &rect, const QString &title, const QFont &font);
  static double iconSide(const QFont &font);
};
