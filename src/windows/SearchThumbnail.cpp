// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SearchThumbnail.h"

#include <QImageReader>
#include <QPainter>

namespace SearchThumbnail {

// Loads a picture at thumbnail size and marks the words a query matches. load() reports the full
// size next to the scaled image, because word boxes are in the full picture's pixels and
// highlightBoxes() needs both sizes to scale them down. highlighted() then paints those boxes on a
// copy.
QImage load(const QString &path, QSize *source) {
  QImageReader reader(path);
  const QSize full = reader.size();
  if (!full.isValid()) {
    return {};
  }
  if (source != nullptr) {
    *source = full;
  }
  // Set before read(), so the reader delivers the small image directly. A 1920x1080 picture
  // becomes 224x126.
  reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
  return reader.read();
}

std::vector<QRectF> highlightBoxes(QSize thumbnail, QSize source, const std::vector<RecognizedWord> &words,
                                   const CaptureQuery &query) {
  std::vector<QRectF> boxes;
  // An empty source would mean dividing by zero below.
  if (source.isEmpty() || query.isEmpty()) {
    return boxes;
  }
  const double sx = static_cast<double>(thumbnail.width()) / source.width();
  const double sy = static_cast<double>(thumbnail.height()) / source.height();
  for (const RecognizedWord &word : words) {
    if (query.highlights(word.text)) {
      // From 1920x1080 to 224x126, a word at (960, 540) sized 96x24 lands at (112, 63) sized
      // 11.2x2.8.
      const QRectF box(word.box.x() * sx, word.box.y() * sy, word.box.width() * sx, word.box.height() * sy);
      // A word a few pixels small still shows as a mark.
      boxes.push_back(box.adjusted(-1, -1, 1, 1));
    }
  }
  return boxes;
}

QImage highlighted(const QImage &thumbnail, QSize source, const std::vector<RecognizedWord> &words,
                   const CaptureQuery &query) {
  // Gives a format that can be painted on with translucent colours and leaves the caller's image
  // unmarked.
  QImage marked = thumbnail.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&marked);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(230, 160, 0), 1));
  painter.setBrush(QColor(255, 214, 0, 110));
  for (const QRectF &box : highlightBoxes(thumbnail.size(), source, words, query)) {
    painter.drawRoundedRect(box, 2, 2);
  }
  return marked;
}

} // namespace SearchThumbnail
