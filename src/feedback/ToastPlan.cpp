// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/ToastPlan.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <cmath>

// Lays out a toast: make() wraps the text into the width left beside the icon, then derives the
// panel's size, the icon's square and a baseline for each line from the font's metrics. Wrapping
// and measuring use the same font, which the plan also carries.
QFont ToastPlan::defaultFont() {
  QFont font = QGuiApplication::font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  return font;
}

std::vector<QString> ToastPlan::wrap(const QString &text, const QFont &font, double width, int lineLimit) {
  const QFontMetricsF metrics(font);
  // QTextLayout breaks at line separators, not at newlines. Swapping one character for one keeps
  // its offsets valid in `text`.
  QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<QString> texts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // The last permitted line takes all the remaining text, its newlines turned to spaces, and is
    // elided if too wide. With a limit of 4, this happens once three lines are stored.
    if (int(texts.size()) == lineLimit - 1) {
      const QString rest = text.mid(line.textStart()).simplified();
      texts.push_back(metrics.elidedText(rest, Qt::ElideRight, width));
      break;
    }
    texts.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  if (texts.empty()) {
    texts.emplace_back();
  }
  return texts;
}

ToastPlan ToastPlan::make(const QString &text, const QFont &font) {
  ToastPlan plan;
  plan.font = font;
  const QFontMetricsF metrics(font);
  const double lineHeight = std::ceil(metrics.height());
  const double iconSide = lineHeight;
  const double textWidthLimit = maxLabelWidth - iconSide - iconSpacing;

  const std::vector<QString> texts = wrap(text, font, textWidthLimit, maxLines);

  double textWidth = 0;
  for (const QString &line : texts) {
    textWidth = std::max(textWidth, std::ceil(metrics.horizontalAdvance(line)));
  }
  // Rounding up can pass a fractional limit: 200.3 becomes 201 where only 200.5 is allowed.
  textWidth = std::min(textWidth, textWidthLimit);
  const double labelWidth = iconSide + iconSpacing + textWidth;
  const double labelHeight = std::max(iconSide, lineHeight * double(texts.size()));

  plan.size = {std::ceil(labelWidth + 2 * horizontalPadding), std::ceil(labelHeight + 2 * verticalPadding)};
  // The icon is one line high, so it sits level with the first line.
  const double top = verticalPadding + (labelHeight - lineHeight * double(texts.size())) / 2;
  plan.iconRect = {horizontalPadding, top, iconSide, iconSide};
  const double textX = horizontalPadding + iconSide + iconSpacing;
  for (size_t i = 0; i < texts.size(); ++i) {
    const double lineTop = top + lineHeight * double(i);
    plan.lines.push_back({texts[i], QPointF(textX, lineTop + (lineHeight - metrics.height()) / 2 + metrics.ascent())});
  }
  return plan;
}
