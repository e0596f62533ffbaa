// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxVisionService.h"

#include "platform/linux/TessdataFolders.h"
#include "platform/linux/VisionEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QtDebug>
#include <algorithm>
#include <dlfcn.h>
#include <exception>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

// Beside the program in a build folder; the library folder of an installed one.
QStringList programModulePaths() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QString name = QStringLiteral("libvistel_vision.so");
  // loadEngine() tries these in order, so a module beside the program wins over an installed one.
  // A relative module folder is joined to the program's folder; an absolute one is kept as it is.
  return {programFolder.filePath(name),
          QDir::cleanPath(programFolder.filePath(QStringLiteral(VISTEL_VISION_MODULE_DIR "/") + name))};
}

// The languages whose data is still there; English from Tesseract's own folder when none is.
VisionLanguages stillInstalled(const VisionLanguages &languages) {
  // Without a folder there is nothing to check the codes against, so they pass unchanged.
  if (languages.dataPath.isEmpty()) {
    return languages;
  }
  VisionLanguages present = languages;
  present.codes.clear();
  for (const QString &code : languages.codes) {
    if (TessdataFolders::hasData(languages.dataPath, code)) {
      present.codes << code;
    }
  }
  // Of "deu" and "eng" with the first one's data gone, "eng" remains; with both gone, the default
  // languages take over.
  return present.codes.isEmpty() ? VisionLanguages() : present;
}

} // namespace

LinuxVisionService::LinuxVisionService(const QString &language, const QString &dataPath)
    : LinuxVisionService(programModulePaths(), language, dataPath) {}

LinuxVisionService::LinuxVisionService(QStringList modulePaths, const QString &language, const QString &dataPath)
    : modulePaths_(std::move(modulePaths)) {
  // "deu+eng" becomes two codes; an empty text gives none.
  wanted_.codes = language.split(QLatin1Char('+'), Qt::SkipEmptyParts);
  wanted_.dataPath = dataPath;
  // One thread runs the jobs in order and lets the engine members go without a lock. It never
  // expires, so a priority lowered once stays in force for later jobs.
  worker_.setMaxThreadCount(1);
  worker_.setExpiryTimeout(-1);
  worker_.setObjectName(QStringLiteral("Vistel vision"));
}

LinuxVisionService::~LinuxVisionService() {
  // A job waiting in waitWhileHeld() would never finish, so the hold is lifted before waiting. The
  // jobs use this object's members and must end before those go.
  hold(false);
  worker_.waitForDone();
}

void LinuxVisionService::setHeld(bool held) {
  hold(held);
}

void LinuxVisionService::hold(bool held) {
  {
    const std::lock_guard lock(mutex_);
    held_ = held;
  }
  // Only a release can end a wait. The lock is already free here, so the woken worker can take it
  // at once.
  if (!held) {
    released_.notify_all();
  }
}

void LinuxVisionService::waitWhileHeld() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return !held_; });
}

void LinuxVisionService::setPriority(Priority priority) {
  const std::lock_guard lock(mutex_);
  priority_ = priority;
}

// Read when a recognition asks for its engine; one already running keeps its engine.
void LinuxVisionService::setLanguages(const VisionLanguages &languages) {
  const std::lock_guard lock(mutex_);
  wanted_ = languages;
}

std::vector<VisionLanguageData> LinuxVisionService::installedLanguages() const {
  return TessdataFolders::scan(TessdataFolders::searchPath(qgetenv("TESSDATA_PREFIX")));
}

// `done` is called on the worker thread, not on the caller's.
void LinuxVisionService::recognize(const QImage &image, Completion done) {
  worker_.start([this, image, done = std::move(done)] { done(runEngine(image)); });
}

void LinuxVisionService::recognizeFile(const QString &path, FileCompletion done) {
  worker_.start([this, path, done = std::move(done)] {
    // Waits before decoding, so a held service does not read the file either.
    waitWhileHeld();
    QImageReader reader(path);
    const QImage image = reader.read();
    // None means the image could not be read; a failed recognition gives empty observations
    // instead.
    if (image.isNull()) {
      done(std::nullopt);
      return;
    }
    done(runEngine(image));
  });
}

// Catches everything the engine throws: an exception must not leave a pool job, and `done` still
// has to be called. The engine gets waitWhileHeld() as a callback, so a hold can also reach a
// recognition under way.
VisionObservations LinuxVisionService::runEngine(const QImage &image) {
  VisionObservations observations;
  try {
    if (VisionEngine *engine = currentEngine()) {
      observations = engine->run(image, [this] { waitWhileHeld(); });
    }
  } catch (const std::exception &error) {
    qWarning("Vistel OCR: recognition failed: %s", error.what());
  } catch (...) {
    qWarning("Vistel OCR: recognition failed");
  }
  return observations;
}

VisionEngine *LinuxVisionService::currentEngine() {
  VisionLanguages wanted;
  Priority priority = Priority::userInitiated;
  {
    const std::lock_guard lock(mutex_);
    wanted = wanted_;
    priority = priority_;
  }
  if (priority == Priority::idle && !priorityApplied_) {
    // SCHED_IDLE: this thread runs only when no other wants the processor, and its disk
    // reads go last too.
    QThread::currentThread()->setPriority(QThread::IdlePriority);
    // On Linux a thread id limits the nice value to this thread; 19 is the lowest priority.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    priorityApplied_ = true;
  }
  // Data removed since the choice is left out, so a recognition never fails for it.
  wanted = stillInstalled(wanted);
  // The user's own reading keeps Tesseract's reading order: one thread, the whole image. A
  // single core gains nothing from bands.
  const int threads = priority == Priority::idle ? std::clamp(QThread::idealThreadCount(), 1, idleThreads) : 1;
  // A failed load is not tried again, nor its warning repeated, until the languages or thread
  // count change.
  if (loadFailed_ && wanted == loaded_ && threads == loadedThreads_) {
    return nullptr;
  }
  if (!engine_ || wanted != loaded_ || threads != loadedThreads_) {
    // Freed first, so the old and new engines are never in memory together.
    engine_.reset();
    engine_ = loadEngine(wanted, threads);
    // Recorded after a failure too, since the check above compares against it.
    loaded_ = wanted;
    loadedThreads_ = threads;
    loadFailed_ = !engine_;
  }
  return engine_.get();
}

std::unique_ptr<VisionEngine> LinuxVisionService::loadEngine(const VisionLanguages &languages, int threads) {
  QString problem;
  MakeVisionEngine *make = nullptr;
  for (const QString &path : modulePaths_) {
    if (module_ != nullptr) {
      break;
    }
    // A missing file sets no problem, so if every path is missing the warning lists them all.
    if (!QFileInfo::exists(path)) {
      continue;
    }
    // Kept loaded for the life of the process.
    void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      problem = QString::fromLocal8Bit(dlerror());
      continue;
    }
    if (dlsym(module, makeVisionEngineSymbol) == nullptr) {
      problem = QStringLiteral("%1 has no entry point").arg(path);
      continue;
    }
    module_ = module;
  }
  if (module_ != nullptr) {
    // Looked up afresh, because the module may have been opened by an earlier call.
    make = reinterpret_cast<MakeVisionEngine *>(dlsym(module_, makeVisionEngineSymbol));
  }
  if (make == nullptr) {
    qWarning().noquote() << "Text recognition is not available:"
                         << (problem.isEmpty()
                                 ? QStringLiteral("no vision module at %1").arg(modulePaths_.join(QStringLiteral(", ")))
                                 : problem);
    return nullptr;
  }
  // The entry point returns a bare pointer, and the caller takes ownership of it.
  return std::unique_ptr<VisionEngine>(make(languages.joined(), languages.dataPath, threads));
}
