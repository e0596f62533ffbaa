// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxVisionService.h"

#include "platform/linux/VisionEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <dlfcn.h>
#include <exception>
#include <utility>

namespace {

// Beside the program in a build folder; the library folder of an installed one.
QStringList programModulePaths() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QString name = QStringLiteral("libvistel_vision.so");
  return {programFolder.filePath(name),
          QDir::cleanPath(programFolder.filePath(QStringLiteral(VISTEL_VISION_MODULE_DIR "/") + name))};
}

} // namespace

LinuxVisionService::LinuxVisionService(const QString &language, const QString &dataPath)
    : LinuxVisionService(programModulePaths(), language, dataPath) {}

LinuxVisionService::LinuxVisionService(QStringList modulePaths, const QString &language, const QString &dataPath)
    : language_(language), dataPath_(dataPath), modulePaths_(std::move(modulePaths)) {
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
      if (!engine_ && !loadFailed_) {
        engine_ = loadEngine();
        loadFailed_ = !engine_;
      }
      if (engine_) {
        observations = engine_->run(image);
      }
    } catch (const std::exception &error) {
      qWarning("Vistel OCR: recognition failed: %s", error.what());
    } catch (...) {
      qWarning("Vistel OCR: recognition failed");
    }
    done(std::move(observations));
  });
}

std::unique_ptr<VisionEngine> LinuxVisionService::loadEngine() const {
  QString problem;
  for (const QString &path : modulePaths_) {
    if (!QFileInfo::exists(path)) {
      continue;
    }
    // Kept loaded for the life of the process.
    void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      problem = QString::fromLocal8Bit(dlerror());
      continue;
    }
    auto *make = reinterpret_cast<MakeVisionEngine *>(dlsym(module, makeVisionEngineSymbol));
    if (make == nullptr) {
      problem = QStringLiteral("%1 has no entry point").arg(path);
      continue;
    }
    return std::unique_ptr<VisionEngine>(make(language_, dataPath_));
  }
  qWarning().noquote() << "Text recognition is not available:"
                       << (problem.isEmpty()
                               ? QStringLiteral("no vision module at %1").arg(modulePaths_.join(QStringLiteral(", ")))
                               : problem);
  return nullptr;
}
