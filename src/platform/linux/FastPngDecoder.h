// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/PictureDecoder.h"

// PNG files of 8-bit RGB or RGBA rows, not interlaced, with no colour, text or other
// chunk that would change what Qt makes of them: what Vistel and most screenshot tools
// write. ISA-L inflates the stream on a second thread while the calling one undoes the
// row filters right behind it, through a small ring of rows: a 4K capture in about a
// third of the time Qt's reader takes. Every other file is left to Qt's reader.
class FastPngDecoder : public PictureDecoder {
public:
  std::optional<QImage> png(const QByteArray &file) override;
};
