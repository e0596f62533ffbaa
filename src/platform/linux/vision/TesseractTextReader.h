// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Text lines through libtesseract's LSTM engine. Not thread-safe: use one reader from one
// thread at a time. Loading the language data takes most of a tenth of a second, so a reader
// is made once and kept.
class TesseractTextReader {
public:
  // `dataPath` empty: Tesseract's own tessdata folder (Debian's tesseract-ocr-eng).
  explicit TesseractTextReader(const QString &language = QStringLiteral("eng"), const QString &dataPath = {});
  ~TesseractTextReader();
  TesseractTextReader(const TesseractTextReader &) = delete;
  TesseractTextReader &operator=(const TesseractTextReader &) = delete;

  // False when the language data could not be loaded; every read then finds nothing.
  bool isReady() const;

  // The lines of `gray` (Format_Grayscale8, dark text on light) in reading order; a line
  // with nothing readable has no value. `pixelsPerInch` tells Tesseract the text's scale.
  // With `words`, each readable word and its box in `gray`'s pixels is added there too.
  // `pause`, when set, is called before each line Tesseract recognizes and may block.
  std::vector<std::optional<QString>> readLines(const QImage &gray, int pixelsPerInch,
                                                std::vector<RecognizedWord> *words = nullptr,
                                                const std::function<void()> &pause = {});

  // One of the two readings readLines makes: Tesseract's page layout analysis, or the whole
  // image as one block (keeping only lines of singleBlockMinConfidence or more).
  enum class Layout { page, singleBlock };
  std::vector<std::optional<QString>> read(const QImage &gray, int pixelsPerInch, Layout layout,
                                           std::vector<RecognizedWord> *words = nullptr,
                                           const std::function<void()> &pause = {});
  // Whether a reading found any line at all: where the page layout finds none, the image is
  // read again as one block.
  static bool anyReadable(const std::vector<std::optional<QString>> &lines);

  // Confidence (0-100) a line needs when read as a single block, after the page layout
  // analysis found nothing: below it, the ink is more likely an icon than a word.
  static constexpr float singleBlockMinConfidence = 60;

private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};
