#include "platform/linux/LinuxVisionService.h"

#include "platform/linux/VisionPipeline.h"

#include <QtDebug>
#include <exception>

LinuxVisionService::LinuxVisionService(const QString &language, const QString &dataPath)
    : language_(language), dataPath_(dataPath) {
  worker_.setMaxThreadCount(1);
  worker_.setExpiryTimeout(-1);
  worker_.setObjectName(QStringLiteral("Vistel vision"));
}

LinuxVisionService::~LinuxVisionService() {
  worker_.waitForDone();
}

void LinuxVisionService::recognize(const QImage &image, Completion done) {
  worker_.start([this, image, done = std::move(done)] {
    VisionObservations observations;
    try {
      if (!pipeline_) {
        pipeline_ = std::make_unique<VisionPipeline>(language_, dataPath_);
      }
      observations = pipeline_->run(image);
    } catch (const std::exception &error) {
      qWarning("Vistel OCR: recognition failed: %s", error.what());
    } catch (...) {
      qWarning("Vistel OCR: recognition failed");
    }
    done(std::move(observations));
  });
}
