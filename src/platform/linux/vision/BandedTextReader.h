// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"
#include "platform/linux/vision/TesseractTextReader.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Reads a large image on several threads at once: cut across into bands between lines of
// text (TextBands), each band read by a Tesseract of its own. Each extra thread is started
// by the calling thread for the reading and ends with it, so it runs at the caller's
// priority. With one thread, or an image that cannot be cut, it reads as one
// TesseractTextReader does. Lines come band by band, top to bottom. Not thread-safe: use one
// reader from one thread at a time.
class BandedTextReader {
public:
  BandedTextReader(const QString &language, const QString &dataPath, int threads);

  bool isReady() const { return readers_.front()->isReady(); }
  int threads() const { return static_cast<int>(readers_.size()); }

  // As TesseractTextReader::readLines, words' boxes and line numbers over the whole image.
  // `pause` is called from every thread reading.
  std::vector<std::optional<QString>> readLines(const QImage &gray, int pixelsPerInch,
                                                std::vector<RecognizedWord> *words = nullptr,
                                                const std::function<void()> &pause = {});

private:
  std::vector<std::unique_ptr<TesseractTextReader>> readers_;
};
