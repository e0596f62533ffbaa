// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/MonospacedDigits.h"

#include <QPainter>
#include <QRectF>
#include <algorithm>

namespace {

// Measures and draws text by splitting each line into runs of digits and runs of other characters.
// Digits advance by one shared cell width, other runs by the font's own advance. Measuring and
// drawing walk the same runs with the same advances, and centring a line depends on the two
// staying in step.
bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Calls `run` for each stretch of the line that is all digits or has none.
template <class Run> void forEachRun(const QString &line, Run run) {
  qsizetype start = 0;
  while (start < line.size()) {
    const bool digits = isDigit(line.at(start));
    qsizetype end = start;
    // The character at start always matches, so each run has at least one character and the outer
    // loop ends. An empty line gives no runs.
    while (end < line.size() && isDigit(line.at(end)) == digits) {
      ++end;
    }
    run(line.mid(start, end - start), digits);
    start = end;
  }
}

} // namespace

MonospacedDigits::MonospacedDigits(const QFont &font) : font_(font), metrics_(font) {
  // Digit widths can differ within a font, so all ten are measured and the widest becomes the
  // cell.
  for (char digit = '0'; digit <= '9'; ++digit) {
    digitWidth_ = std::max(digitWidth_, metrics_.horizontalAdvance(QLatin1Char(digit)));
  }
}

double MonospacedDigits::lineWidth(const QString &line) const {
  double width = 0;
  forEachRun(line, [&](const QString &run, bool digits) {
    width += digits ? digitWidth_ * double(run.size()) : metrics_.horizontalAdvance(run);
  });
  return width;
}

double MonospacedDigits::lineHeight() const {
  return metrics_.height();
}

QSizeF MonospacedDigits::size(const QString &text) const {
  const QStringList lines = text.split(QLatin1Char('\n'));
  double width = 0;
  for (const QString &line : lines) {
    width = std::max(width, lineWidth(line));
  }
  const auto count = double(lines.size());
  // Leading counts only between lines: three lines of height 15 with leading 2 give 3 * 15 + 2 * 2
  // = 49. Empty text splits into one empty line, so it has no width but still one line's height.
  return {width, count * lineHeight() + (count - 1) * metrics_.leading()};
}

void MonospacedDigits::drawLine(QPainter &painter, double x, double baseline, const QString &line) const {
  forEachRun(line, [&](const QString &run, bool digits) {
    if (!digits) {
      painter.drawText(QPointF(x, baseline), run);
      x += metrics_.horizontalAdvance(run);
      return;
    }
    // Digits are drawn one by one, because drawing the run whole would use the font's own
    // advances.
    for (const QChar digit : run) {
      // Each digit centred in its cell.
      painter.drawText(QPointF(x + (digitWidth_ - metrics_.horizontalAdvance(digit)) / 2, baseline), QString(digit));
      x += digitWidth_;
    }
  });
}

void MonospacedDigits::draw(QPainter &painter, const QRectF &rect, const QString &text) const {
  painter.save();
  // This must be the font the metrics were made from, or the measured widths would not fit what is
  // drawn.
  painter.setFont(font_);
  const QStringList lines = text.split(QLatin1Char('\n'));
  double top = rect.center().y() - size(text).height() / 2;
  for (const QString &line : lines) {
    // drawText places text by its baseline, so the ascent is added to the top of the line.
    drawLine(painter, rect.center().x() - lineWidth(line) / 2, top + metrics_.ascent(), line);
    top += lineHeight() + metrics_.leading();
  }
  painter.restore();
}
