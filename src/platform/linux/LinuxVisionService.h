#pragma once

#include "platform/VisionService.h"

#include <QString>
#include <QThreadPool>
#include <memory>

class VisionPipeline;

// Tesseract for text and ZXing-cpp for codes, on one worker thread of its own, so the main
// thread never waits. The language data (about 11 MB in memory) loads on that thread with
// the first recognition, so an instance that never recognizes text does not hold it.
class LinuxVisionService : public VisionService {
public:
  explicit LinuxVisionService(const QString &language = QStringLiteral("eng"), const QString &dataPath = {});
  // Waits for the recognition under way and those queued.
  ~LinuxVisionService() override;

  void recognize(const QImage &image, Completion done) override;

private:
  QString language_;
  QString dataPath_;
  QThreadPool worker_;
  std::unique_ptr<VisionPipeline> pipeline_; // touched on the worker only
};
