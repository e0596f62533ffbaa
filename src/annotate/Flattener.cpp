// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Flattener.h"

#include "annotate/AnnotationPainter.h"
#include "annotate/Surroundings.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <random>

namespace Flattener {

namespace {

// Turns a picture and its marks into final pixels. flatten applies the document's frame, covers
// the hidden areas through hiddenPicture, draws the other marks with paintMarks and crops last.
// For a picture that is being edited, refreshHidden repeats the hiding step on a part of an
// earlier hiddenPicture result. Both hiding paths hand each mark the list from hiddenAreas, so
// that no cover takes its colours from another hidden area or from beyond the crop.
void copyRows(QImage &to, const QImage &from, const QRect &area) {
  const QRect clipped = area.intersected(from.rect()).intersected(to.rect());
  if (clipped.isEmpty()) {
    return;
  }
  // Raw bytes are copied, so both images must share one format of 4 bytes per pixel. A left edge
  // of 10 and a width of 5 copy 20 bytes from offset 40.
  const auto bytes = static_cast<size_t>(clipped.width()) * 4;
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    std::memcpy(to.scanLine(y) + static_cast<ptrdiff_t>(clipped.left()) * 4,
                from.constScanLine(y) + static_cast<ptrdiff_t>(clipped.left()) * 4, bytes);
  }
}

// What no hidden area may take its colours from: every other hidden area, and what the crop
// takes away.
std::vector<QRect> hiddenAreas(const AnnotationDocument &document) {
  std::vector<QRect> areas;
  for (const Annotation &object : document.objects()) {
    if (object.hides()) {
      // The box is rounded outwards: a span from 10.4 to 20.2 takes in pixels 10 to 20, including
      // those it covers only in part.
      areas.push_back(object.spannedRect().toAlignedRect());
    }
  }
  if (const std::optional<QRect> crop = document.crop()) {
    // The corners of a QRect are inclusive, hence the steps of one: for a crop over rows 5 to 14,
    // the upper band ends at row 4 and the lower one begins at row 15.
    constexpr int far = 1 << 20; // beyond any picture
    areas.emplace_back(QPoint(-far, -far), QPoint(far, crop->top() - 1));
    areas.emplace_back(QPoint(-far, crop->bottom() + 1), QPoint(far, far));
    areas.emplace_back(QPoint(-far, crop->top()), QPoint(crop->left() - 1, crop->bottom()));
    areas.emplace_back(QPoint(crop->right() + 1, crop->top()), QPoint(far, crop->bottom()));
  }
  return areas;
}

void applyHiding(QImage &image, const Annotation &object, uint32_t seed, const QRect &limit,
                 const std::vector<QRect> &unreadable) {
  object.kind->hide(image, object, seed, limit, unreadable);
}

} // namespace

QImage sharedPixels(const QImage &picture) {
  const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  return picture.format() == format ? picture : picture.convertToFormat(format);
}

QImage pixelCopy(const QImage &picture) {
  const QImage source = sharedPixels(picture);
  const QImage::Format format = source.format();
  // A new image built from size and format alone has no text or other metadata, which QImage::copy
  // would bring along.
  QImage copy(source.size(), format);
  if (copy.isNull()) {
    return copy;
  }
  copyRows(copy, source, source.rect());
  return copy;
}

QImage hiddenPicture(const QImage &picture, const AnnotationDocument &document, uint32_t noiseSeed) {
  QImage hidden = pixelCopy(picture);
  const std::vector<QRect> unreadable = hiddenAreas(document);
  for (const Annotation &object : document.objects()) {
    if (object.hides()) {
      applyHiding(hidden, object, noiseSeed, hidden.rect(), unreadable);
    }
  }
  return hidden;
}

// `picture` must already have the document's frame applied and match `hidden` in size, as only its
// format is adapted here.
QRect refreshHidden(QImage &hidden, const QImage &picture, const AnnotationDocument &document, const QRect &area,
                    uint32_t noiseSeed) {
  // A pixelated or blurred area is coloured from the ring around it: grow the area to every
  // such mark whose box or ring it meets. The ring itself needs no rewrite: no hiding mark
  // reads or writes another's box, so the ring's readable pixels are the picture's own.
  QRect rewrite = area.intersected(hidden.rect());
  const int ring = Surroundings::ringWidth;
  // Growing for one mark can bring the area to the ring of another that was already passed, so the
  // list is walked until nothing changes. Each growth takes in a box not yet contained, so the
  // loop ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Annotation &object : document.objects()) {
      const QRect box = object.spannedRect().toAlignedRect();
      const QRect inside = box.intersected(hidden.rect());
      if (object.kind->hidesAsAWhole() && !inside.isEmpty() &&
          box.adjusted(-ring, -ring, ring, ring).intersects(rewrite) && !rewrite.contains(inside)) {
        rewrite = rewrite.united(inside);
        grew = true;
      }
    }
  }
  const QImage source = picture.format() == hidden.format() ? picture : picture.convertToFormat(hidden.format());
  // The plain pixels come back first, so a mark that was moved or deleted leaves no trace and the
  // remaining ones are not applied on top of their own result.
  copyRows(hidden, source, rewrite);
  const std::vector<QRect> unreadable = hiddenAreas(document);
  for (const Annotation &object : document.objects()) {
    if (object.hides() && object.spannedRect().toAlignedRect().intersects(rewrite)) {
      applyHiding(hidden, object, noiseSeed, rewrite, unreadable);
    }
  }
  return rewrite;
}

void paintMarks(QPainter &painter, const AnnotationDocument &document, const QRectF &region, const QImage &source) {
  for (const Annotation &object : document.objects()) {
    if (!object.hides() && object.paintedBounds().intersects(region)) {
      MarkPaintContext context = document.paintContext(object.id, source);
      context.visible = region;
      AnnotationPainter::paint(painter, object, context);
    }
  }
}

QImage flatten(const QImage &picture, const AnnotationDocument &document, std::optional<uint32_t> noiseSeed) {
  // The seed is drawn once, so all marks of one flattening share it.
  const uint32_t seed = noiseSeed ? *noiseSeed : std::random_device{}();
  QImage result = hiddenPicture(document.frame().apply(picture), document, seed);
  if (result.isNull()) {
    return result;
  }
  {
    // Marks that show the picture elsewhere read it as it was before any mark was drawn.
    const bool readsSource =
        std::any_of(document.objects().begin(), document.objects().end(),
                    [](const Annotation &object) { return !object.kind->sourceArea(object).isEmpty(); });
    // The painter changes `result`, so such marks need a deep copy. It is taken after the hiding
    // step, so a mark that repeats a part of the picture shows the cover, not what lies beneath.
    const QImage source = readsSource ? result.copy() : QImage();
    QPainter painter(&result);
    paintMarks(painter, document, QRectF(result.rect()), source);
  }
  // Marks are placed in the coordinates of the whole framed picture, so the crop has to come after
  // them.
  if (document.crop()) {
    return pixelCopy(result.copy(*document.crop()));
  }
  return result;
}

} // namespace Flattener
