// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/ThumbnailPlan.h"

#include "feedback/ToastPlan.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

// Computes where the parts of the capture card go, from the image size, the caption font and the
// notice alone. make() works downwards: the fitted image, the status row, then the notice if there
// is one, each placed from the bottom of the part above, and the last bottom fixes the card's
// height.
QFont ThumbnailPlan::captionFont() {
  QFont font = QGuiApplication::font();
  font.setPixelSize(11);
  font.setWeight(QFont::Medium);
  return font;
}

QSizeF ThumbnailPlan::fitted(const QSizeF &image, const QSizeF &bounds) {
  // Guards the divisions below; make() sees the zero height and also drops the gap under the
  // image.
  if (image.width() <= 0 || image.height() <= 0) {
    return {0, 0};
  }
  // The smaller ratio makes both sides fit: 1920 × 1080 in 240 × 160 gives min(0.125, 0.148), so
  // 240 × 135. It may exceed 1, so small images are enlarged.
  const double scale = std::min(bounds.width() / image.width(), bounds.height() / image.height());
  return {image.width() * scale, image.height() * scale};
}

ThumbnailPlan ThumbnailPlan::make(const QSize &imagePixelSize, const QFont &captionFont, const QString &notice) {
  ThumbnailPlan plan;
  const QSizeF image = fitted(QSizeF(imagePixelSize), QSizeF(maxImageWidth, maxImageHeight));
  plan.imageFrame = QRectF(padding, padding, rowWidth, image.height());
  plan.imageRect = QRectF(padding + (rowWidth - image.width()) / 2, padding, image.width(), image.height());

  const double rowHeight = std::max(buttonSide, std::ceil(QFontMetricsF(captionFont).height()));
  const double rowTop = plan.imageFrame.bottom() + (image.height() > 0 ? spacing : 0);
  plan.rowRect = QRectF(padding, rowTop, rowWidth, rowHeight);
  const double buttonTop = rowTop + (rowHeight - buttonSide) / 2;
  const double right = plan.rowRect.right();
  // Buttons are placed from the right edge inwards, 32 apart: trash at 228, reveal at 196, copy at
  // 164, which leaves the caption 164 - 20 - 10 = 134.
  plan.trashButton = QRectF(right - buttonSide, buttonTop, buttonSide, buttonSide);
  plan.revealButton = plan.trashButton.translated(-(buttonSide + rowSpacing), 0);
  plan.copyButton = plan.revealButton.translated(-(buttonSide + rowSpacing), 0);
  // The flexible space between caption and buttons keeps the stack's spacing on both sides.
  const double captionWidth = plan.copyButton.left() - 2 * rowSpacing - padding;
  plan.captionRect = QRectF(padding, rowTop, std::max(0.0, captionWidth), rowHeight);

  double bottom = plan.rowRect.bottom();
  if (!notice.isEmpty()) {
    const double lineHeight = std::ceil(QFontMetricsF(captionFont).height());
    const double top = bottom + spacing;
    plan.noticeIcon = QRectF(padding, top, lineHeight, lineHeight);
    const double textLeft = plan.noticeIcon.right() + noticeIconSpacing;
    // Reaches to the row's right edge: a line height of 14 puts the text at 29 and leaves it 221.
    const double textWidth = padding + rowWidth - textLeft;
    plan.noticeLines = ToastPlan::wrap(notice, captionFont, textWidth, maxNoticeLines);
    plan.noticeText = QRectF(textLeft, top, textWidth, lineHeight * double(plan.noticeLines.size()));
    bottom = plan.noticeText.bottom();
  }
  plan.size = QSizeF(rowWidth + 2 * padding, bottom + padding);
  return plan;
}
