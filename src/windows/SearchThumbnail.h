// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/CaptureQuery.h"
#include "platform/VisionService.h"

#include <QImage>
#include <QSize>
#include <vector>

// A capture's thumbnail with the words a search found marked where they stand.
namespace SearchThumbnail {

inline constexpr QSize size{224, 140};

// Reads the picture at `path` scaled to fit `size`; null when it cannot be read. `source`
// receives the picture's own size.
QImage load(const QString &path, QSize *source);
// The boxes (in the thumbnail's pixels) of the words `query` looks for; `source` is the size
// of the picture the words were read in.
std::vector<QRectF> highlightBoxes(QSize thumbnail, QSize source, const std::vector<RecognizedWord> &words,
                                   const CaptureQuery &query);
// `thumbnail` with those boxes painted over in a translucent marker colour.
QImage highlighted(const QImage &thumbnail, QSize source, const std::vector<RecognizedWord> &words,
                   const CaptureQuery &query);

} // namespace SearchThumbnail
