// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationDocument.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>

class QPainter;

// Writes the marks into the picture's pixels. Redact, pixelate and blur act on the capture's
// own pixels (in their stacking order among themselves); the drawn marks lie above them. The
// result is a new image holding nothing but the final pixels: what a redact box covers is
// overwritten with opaque colour, what a pixelate or blur box covers with noise over colours
// from its surroundings, the area outside the crop is gone, and no text or metadata of the
// source comes along.
namespace Flattener {

// `picture` is the original, which the document's frame turns and frames first.
// `noiseSeed` fixes the pixelation noise (for a preview that must not flicker); without it
// each flattening draws fresh noise.
QImage flatten(const QImage &picture, const AnnotationDocument &document, std::optional<uint32_t> noiseSeed = {});

// A fresh copy of the picture's pixels (opaque RGB32 unless the picture has alpha), no metadata.
QImage pixelCopy(const QImage &picture);

// The picture in the pixel format of pixelCopy, shared where it already has it: for showing
// only, as it keeps the picture's metadata.
QImage sharedPixels(const QImage &picture);

// The picture with the hiding marks (redact, pixelate, blur) applied.
QImage hiddenPicture(const QImage &picture, const AnnotationDocument &document, uint32_t noiseSeed);
// Brings `area` of such a picture up to date after a change there; returns the area it
// rewrote (larger when a pixelated or blurred area reaches beyond `area`).
QRect refreshHidden(QImage &hidden, const QImage &picture, const AnnotationDocument &document, const QRect &area,
                    uint32_t noiseSeed);

// Draws the marks over the picture whose painted bounds meet `region`; `source` is the
// picture under them, for marks that show a part of it again.
void paintMarks(QPainter &painter, const AnnotationDocument &document, const QRectF &region, const QImage &source);

} // namespace Flattener
