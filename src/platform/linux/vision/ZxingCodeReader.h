// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPolygon>
#include <QString>
#include <optional>
#include <vector>

// Barcodes of every format ZXing-cpp reads, each with its place in the image.
class ZxingCodeReader {
public:
  struct Code {
    std::optional<QString> payload; // none for binary content that is no text
    QPolygon position;              // corners in image pixels
  };

  // In the order ZXing finds them, duplicates kept. `gray` is Format_Grayscale8.
  static std::vector<Code> read(const QImage &gray);
};
