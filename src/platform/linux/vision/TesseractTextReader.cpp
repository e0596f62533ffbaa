// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/vision/TesseractTextReader.h"

#include "platform/linux/vision/CjkSpacing.h"

#include <QtDebug>
#include <algorithm>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

struct TesseractTextReader::Engine {
  tesseract::TessBaseAPI api;
  bool ready = false;
};

TesseractTextReader::TesseractTextReader(const QString &language, const QString &dataPath)
    : engine_(std::make_unique<Engine>()) {
  const QByteArray path = dataPath.toLocal8Bit();
  const QByteArray lang = language.toUtf8();
  // Screen text is never mirrored white-on-black by surprise: the image comes inverted as
  // needed, and Tesseract's own second, inverted pass would double the time.
  engine_->api.SetVariable("tessedit_do_invert", "0");
  // Lines are what is read out, never paragraphs: Tesseract's second paragraph analysis,
  // over the recognized words, costs a twentieth of a screen's reading for nothing.
  engine_->api.SetVariable("paragraph_text_based", "0");
  engine_->api.SetVariable("debug_file", "/dev/null");
  engine_->ready = engine_->api.Init(dataPath.isEmpty() ? nullptr : path.constData(), lang.constData(),
                                     tesseract::OEM_LSTM_ONLY) == 0;
  if (!engine_->ready) {
    qWarning("Vistel OCR: no text recognition: Tesseract could not load the \"%s\" language data%s%s "
             "(Debian package tesseract-ocr-%s); only codes will be found",
             lang.constData(), dataPath.isEmpty() ? "" : " from ", path.constData(), lang.constData());
    return;
  }
}

TesseractTextReader::~TesseractTextReader() {
  if (engine_->ready) {
    engine_->api.End();
  }
}

bool TesseractTextReader::isReady() const {
  return engine_->ready;
}

namespace {

// One recognition of the image set in `api`, in the current page segmentation mode; lines
// whose mean confidence is below `minConfidence` count as unreadable. Tesseract asks its
// monitor whether to cancel before each line it reads: that is where `pause` runs.
std::vector<std::optional<QString>> recognizeLines(tesseract::TessBaseAPI &api, float minConfidence,
                                                   std::function<void()> pause) {
  std::vector<std::optional<QString>> lines;
  tesseract::ETEXT_DESC monitor;
  if (pause) {
    monitor.cancel_this = &pause;
    monitor.cancel = [](void *data, int) {
      (*static_cast<std::function<void()> *>(data))();
      return false;
    };
  }
  if (api.Recognize(&monitor) != 0) {
    return lines;
  }
  const std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
  if (!iterator) {
    return lines;
  }
  do {
    const std::unique_ptr<char[]> utf8(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
    const QString line = utf8 ? CjkSpacing::tidy(QString::fromUtf8(utf8.get()).trimmed()) : QString();
    const bool readable = !line.isEmpty() && iterator->Confidence(tesseract::RIL_TEXTLINE) >= minConfidence;
    lines.push_back(readable ? std::optional<QString>(line) : std::nullopt);
  } while (iterator->Next(tesseract::RIL_TEXTLINE));
  return lines;
}

// The words of the last recognition with their boxes; lines counted as the line pass counts them.
void collectWords(tesseract::TessBaseAPI &api, std::vector<RecognizedWord> &words) {
  const std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
  if (!iterator || iterator->Empty(tesseract::RIL_WORD)) {
    return;
  }
  int line = -1;
  do {
    if (iterator->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
      ++line;
    }
    const std::unique_ptr<char[]> utf8(iterator->GetUTF8Text(tesseract::RIL_WORD));
    const QString text = utf8 ? QString::fromUtf8(utf8.get()).trimmed() : QString();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!text.isEmpty() && iterator->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom)) {
      words.push_back({text, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), std::max(line, 0)});
    }
  } while (iterator->Next(tesseract::RIL_WORD));
}

} // namespace

bool TesseractTextReader::anyReadable(const std::vector<std::optional<QString>> &lines) {
  return std::any_of(lines.begin(), lines.end(), [](const auto &line) { return line.has_value(); });
}

std::vector<std::optional<QString>> TesseractTextReader::readLines(const QImage &gray, int pixelsPerInch,
                                                                   std::vector<RecognizedWord> *words,
                                                                   const std::function<void()> &pause) {
  std::vector<std::optional<QString>> lines = read(gray, pixelsPerInch, Layout::page, words, pause);
  if (!anyReadable(lines)) {
    // The page layout analysis drops a lone character or a short number as noise; read the
    // area as one block instead, and keep only what Tesseract is sure of.
    lines = read(gray, pixelsPerInch, Layout::singleBlock, words, pause);
  }
  return lines;
}

std::vector<std::optional<QString>> TesseractTextReader::read(const QImage &gray, int pixelsPerInch, Layout layout,
                                                              std::vector<RecognizedWord> *words,
                                                              const std::function<void()> &pause) {
  if (!engine_->ready || gray.isNull() || gray.format() != QImage::Format_Grayscale8) {
    return {};
  }
  tesseract::TessBaseAPI &api = engine_->api;
  api.SetPageSegMode(layout == Layout::page ? tesseract::PSM_AUTO : tesseract::PSM_SINGLE_BLOCK);
  api.SetImage(gray.constBits(), gray.width(), gray.height(), 1, static_cast<int>(gray.bytesPerLine()));
  api.SetSourceResolution(pixelsPerInch);
  std::vector<std::optional<QString>> lines =
      recognizeLines(api, layout == Layout::page ? 0 : singleBlockMinConfidence, pause);
  if (words != nullptr && anyReadable(lines)) {
    collectWords(api, *words);
  }
  api.Clear();
  return lines;
}
