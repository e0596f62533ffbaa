// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <list>
#include <mutex>

namespace {

// Lays text out line by line in measured pieces and paints only those that meet the visible area.
// The constructor records a box for each piece without building glyph paths; paint() builds a path
// when its piece first comes into view and keeps it for later calls. Layouts are shared through
// of(), which holds the recently used ones in a list behind a mutex.
constexpr qsizetype pieceLength = 200; // characters a piece holds at most
constexpr size_t cachedLayouts = 24;

// Where the piece starting at `from` ends: at a space where one is near, never inside a
// surrogate pair.
qsizetype pieceEnd(const QString &line, qsizetype from) {
  qsizetype end = std::min(line.size(), from + pieceLength);
  if (end == line.size()) {
    return end;
  }
  // The search runs backward from the last character the piece could hold, so a space found here
  // always fits in it.
  const qsizetype space = line.lastIndexOf(QLatin1Char(' '), end - 1);
  // A space in the first half would make a needlessly short piece. With from = 0, a space at 150
  // ends the piece at 151, while one at 80 is passed over and the cut stays at 200.
  if (space > from + pieceLength / 2) {
    return space + 1;
  }
  // A low surrogate at the cut means its high half is the last character of this piece; stepping
  // back moves the whole pair to the next one.
  if (line.at(end).isLowSurrogate()) {
    --end;
  }
  return end;
}

} // namespace

QFont TextLayout::font(double pixelSize) {
  QFont font;
  // Qt needs a pixel size above zero, so 0.3, which rounds to 0, becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setBold(true);
  return font;
}

TextLayout::TextLayout(const QString &text, double pixelSize) : font_(font(pixelSize)) {
  const QFontMetricsF metrics(font_);
  double top = 0;
  for (const QString &line : text.split(QLatin1Char('\n'))) {
    const double baseline = top + metrics.ascent();
    double x = 0;
    // An empty line yields no pieces, so this narrow strip is what gives it a height and a width
    // of at least 1.
    bounds_ = bounds_.united(QRectF(0, top, std::max(1.0, metrics.averageCharWidth() / 2), metrics.height()));
    for (qsizetype from = 0; from < line.size();) {
      const qsizetype end = pieceEnd(line, from);
      Piece piece;
      piece.text = line.mid(from, end - from);
      piece.baseline = QPointF(x, baseline);
      const double advance = metrics.horizontalAdvance(piece.text);
      // The ink may reach beyond the advance (italic overhangs, wide bold glyphs).
      const QRectF ink = metrics.boundingRect(piece.text).translated(piece.baseline);
      piece.box = ink.united(QRectF(x, top, advance, metrics.height()));
      bounds_ = bounds_.united(piece.box);
      pieces_.push_back(std::move(piece));
      x += advance;
      from = end;
    }
    top += metrics.lineSpacing();
  }
}

void TextLayout::paint(QPainter &painter, const QPointF &topLeft, const QColor &fill, const QPen &outline,
                       const QRectF &visible) const {
  const double reach = outline.widthF();
  std::vector<QPainterPath> shown;
  for (const Piece &piece : pieces_) {
    // The outline reaches past the piece's box, so a piece of which only the outline is in view
    // must still be drawn.
    if (!piece.box.translated(topLeft).adjusted(-reach, -reach, reach, reach).intersects(visible)) {
      continue;
    }
    if (!piece.glyphs) {
      QPainterPath glyphs;
      glyphs.addText(piece.baseline, font_, piece.text);
      piece.glyphs = std::move(glyphs);
    }
    // The kept path is in the layout's own coordinates and is moved on each paint, so it serves
    // any position.
    shown.push_back(piece.glyphs->translated(topLeft));
  }
  // Every outline first, so none lies over a neighbour's letters.
  painter.setPen(outline);
  painter.setBrush(Qt::NoBrush);
  for (const QPainterPath &glyphs : shown) {
    painter.drawPath(glyphs);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  for (const QPainterPath &glyphs : shown) {
    painter.drawPath(glyphs);
  }
}

std::shared_ptr<const TextLayout> TextLayout::of(const QString &text, double pixelSize) {
  struct Entry {
    QString text;
    double pixelSize;
    std::shared_ptr<const TextLayout> layout;
  };
  static std::mutex guard;
  static std::list<Entry> recent; // most recent first
  const std::lock_guard lock(guard);
  for (auto it = recent.begin(); it != recent.end(); ++it) {
    if (it->pixelSize == pixelSize && it->text == text) {
      // splice() relinks the entry without copying it, which makes it the last to be dropped.
      recent.splice(recent.begin(), recent, it);
      return recent.front().layout;
    }
  }
  recent.push_front(Entry{text, pixelSize, std::make_shared<const TextLayout>(text, pixelSize)});
  // The entry just added is at the front, so the one dropped is the least recently used. Callers
  // still holding that layout keep it alive through their shared pointer.
  if (recent.size() > cachedLayouts) {
    recent.pop_back();
  }
  return recent.front().layout;
}
