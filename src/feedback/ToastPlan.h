// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// The geometry of a toast: the symbol, then the text in at most two lines, inside a
// capsule padded 14 left and right and 10 top and bottom, at most 348 wide.
struct ToastPlan {
  static constexpr double maxLabelWidth = 320;
  static constexpr double horizontalPadding = 14;
  static constexpr double verticalPadding = 10;
  static constexpr double iconSpacing = 6;
  static constexpr int maxLines = 2;

  struct Line {
    QString text;
    QPointF baseline; // where the line's text starts, on its baseline
  };

  QSizeF size;     // the toast's fitting size
  QRectF iconRect; // the symbol
  std::vector<Line> lines;
  QFont font;

  // The "callout" style at medium weight.
  static QFont defaultFont();
  static ToastPlan make(const QString &text, const QFont &font = defaultFont());
  // `text` broken into lines of at most `width` (at word boundaries where it can, "\n"
  // starting a new line); what does not fit in `lineLimit` lines is cut off at the end of the last.
  static std::vector<QString> wrap(const QString &text, const QFont &font, double width, int lineLimit);
};
