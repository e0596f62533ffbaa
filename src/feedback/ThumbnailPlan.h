// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <vector>

// The geometry of the capture card: the image scaled to fit 240 × 160 with its
// aspect kept, above a 240-wide status row (caption, then the copy, reveal and
// trash buttons), padded 10 all round; the card is 260 wide. A card with a notice (a
// failure the user must read) shows it under the row, in up to four lines.
struct ThumbnailPlan {
  static constexpr double padding = 10;
  static constexpr double spacing = 8;
  static constexpr double maxImageWidth = 240;
  static constexpr double maxImageHeight = 160;
  static constexpr double rowWidth = 240;
  static constexpr double rowSpacing = 10;
  static constexpr double buttonSide = 22;
  static constexpr double cornerRadius = 18;
  static constexpr double imageCornerRadius = 10;
  static constexpr int maxNoticeLines = 4;
  static constexpr double noticeIconSpacing = 5;

  QSizeF size;       // the card's fitting size
  QRectF imageFrame; // the box the image is centred in: the row's width, the image's height
  QRectF imageRect;  // the image itself
  QRectF rowRect;
  QRectF captionRect; // what the caption label may use
  QRectF copyButton;
  QRectF revealButton;
  QRectF trashButton;
  QRectF noticeIcon;                // empty without a notice
  std::vector<QString> noticeLines; // each line one caption-font line high, right of the icon
  QRectF noticeText;

  // Caption font: system font 11 at medium weight.
  static QFont captionFont();
  static ThumbnailPlan make(const QSize &imagePixelSize, const QFont &captionFont = ThumbnailPlan::captionFont(),
                            const QString &notice = QString());
  // The size of an image scaled to fit within `bounds`, keeping its aspect.
  static QSizeF fitted(const QSizeF &image, const QSizeF &bounds);
};
