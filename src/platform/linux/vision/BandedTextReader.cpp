// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/vision/BandedTextReader.h"

#include "platform/linux/vision/TextBands.h"

#include <future>

namespace {

// Cuts a prepared image into bands, reads them in parallel and joins the results on the calling
// thread once every band is done. Each band has its own reader and its own BandReading, so the
// reading threads need no lock for their results. An image that gives fewer than two bands, or
// bands without a readable line, goes to the first reader alone.
struct BandReading {
  std::vector<std::optional<QString>> lines;
  std::vector<RecognizedWord> words;
};

} // namespace

BandedTextReader::BandedTextReader(const QString &language, const QString &dataPath, int threads) {
  readers_.push_back(std::make_unique<TesseractTextReader>(language, dataPath));
  // If the first reader is not ready, no more are made; it stays in place because front() is used
  // unconditionally.
  for (int i = 1; i < threads && readers_.front()->isReady(); ++i) {
    readers_.push_back(std::make_unique<TesseractTextReader>(language, dataPath));
  }
}

std::vector<std::optional<QString>> BandedTextReader::readLines(const QImage &gray, int pixelsPerInch,
                                                                std::vector<RecognizedWord> *words,
                                                                const std::function<void()> &pause) {
  const std::vector<TextBands::Band> bands = TextBands::split(gray, threads());
  if (bands.size() < 2) {
    return readers_.front()->readLines(gray, pixelsPerInch, words, pause);
  }
  std::vector<BandReading> readings(bands.size());
  auto readBand = [&](size_t i) {
    // The split was asked for at most threads() bands, so readers_[i] exists for each of them.
    const TextBands::Band &band = bands[i];
    // The band's rows of `gray`, not copied.
    const QImage rows(gray.constScanLine(band.top), gray.width(), band.bottom - band.top, gray.bytesPerLine(),
                      QImage::Format_Grayscale8);
    readings[i].lines = readers_[i]->read(rows, pixelsPerInch, TesseractTextReader::Layout::page,
                                          words != nullptr ? &readings[i].words : nullptr, pause);
  };
  std::vector<std::future<void>> others;
  for (size_t i = 1; i < bands.size(); ++i) {
    others.push_back(std::async(std::launch::async, readBand, i));
  }
  // The calling thread reads the first band itself, so three bands start only two extra threads.
  readBand(0);
  for (std::future<void> &other : others) {
    other.get();
  }
  std::vector<std::optional<QString>> lines;
  for (size_t i = 0; i < bands.size(); ++i) {
    const int firstLine = static_cast<int>(lines.size());
    lines.insert(lines.end(), readings[i].lines.begin(), readings[i].lines.end());
    if (words != nullptr) {
      for (RecognizedWord &word : readings[i].words) {
        word.box.translate(0, bands[i].top);
        word.line += firstLine;
        words->push_back(std::move(word));
      }
    }
  }
  // No words have been added in this case, since read() collects them only when some line is
  // readable.
  if (!TesseractTextReader::anyReadable(lines)) {
    // Nothing in any band: as one reader does, the whole image as one block.
    return readers_.front()->read(gray, pixelsPerInch, TesseractTextReader::Layout::singleBlock, words, pause);
  }
  return lines;
}
