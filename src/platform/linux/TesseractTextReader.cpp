/*
 * Keeps one Tesseract engine loaded and reads lines of text from gray images with it. The
 * constructor loads the language data and records in Engine::ready whether that worked; reading
 * and shutting down both depend on that flag. Each readLines call puts its image into the same
 * engine, recognizes it and clears the results, so calls on one reader must not overlap.
 */
#include "platform/linux/TesseractTextReader.h"

#include <QtDebug>
#include <tesseract/baseapi.h>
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
  engine_->api.SetVariable("debug_file", "/dev/null");
  engine_->ready = engine_->api.Init(dataPath.isEmpty() ? nullptr : path.constData(), lang.constData(),
                                     tesseract::OEM_LSTM_ONLY) == 0;
  if (!engine_->ready) {
    qWarning("Vistel OCR: no text recognition: Tesseract could not load the \"%s\" language data%s%s "
             "(Debian package tesseract-ocr-%s); only codes will be found",
             lang.constData(), dataPath.isEmpty() ? "" : " from ", path.constData(), lang.constData());
    return;
  }
  engine_->api.SetPageSegMode(tesseract::PSM_AUTO);
}

TesseractTextReader::~TesseractTextReader() {
  if (engine_->ready) {
    engine_->api.End();
  }
}

bool TesseractTextReader::isReady() const { return engine_->ready; }

std::vector<std::optional<QString>> TesseractTextReader::readLines(const QImage &gray, int pixelsPerInch) {
  std::vector<std::optional<QString>> lines;
  if (!engine_->ready || gray.isNull() || gray.format() != QImage::Format_Grayscale8) {
    return lines;
  }
  tesseract::TessBaseAPI &api = engine_->api;
  // The 1 is bytes per pixel, which is why other formats are turned away above. QImage pads rows
  // to four bytes, so a row 101 pixels wide takes 104 and the real row length has to be passed.
  api.SetImage(gray.constBits(), gray.width(), gray.height(), 1, static_cast<int>(gray.bytesPerLine()));
  api.SetSourceResolution(pixelsPerInch);
  if (api.Recognize(nullptr) != 0) {
    api.Clear();
    return lines;
  }
  const std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
  if (iterator) {
    do {
      // Tesseract allocates this text with new[] and leaves freeing it to the caller.
      const std::unique_ptr<char[]> utf8(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
      const QString line = utf8 ? QString::fromUtf8(utf8.get()).trimmed() : QString();
      // A line that comes out blank keeps its place as an empty optional.
      lines.push_back(line.isEmpty() ? std::nullopt : std::optional<QString>(line));
    } while (iterator->Next(tesseract::RIL_TEXTLINE));
  }
  api.Clear();
  return lines;
}
