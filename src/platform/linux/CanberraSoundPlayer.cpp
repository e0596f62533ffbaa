// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/CanberraSoundPlayer.h"

#include "platform/linux/ShutterSound.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <canberra.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class CanberraSoundPlayer::Worker {
public:
  enum class Sound { shutter, bell };

  Worker() : thread_([this] { run(); }) {}
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void play(Sound sound) {
    {
      std::lock_guard lock(mutex_);
      if (pending_.size() < 4) { // a burst of requests plays a few sounds, not a queue of them
        pending_.push_back(sound);
      }
    }
    wake_.notify_one();
  }

private:
  void run() {
    for (;;) {
      Sound sound;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (stopping_) {
          break;
        }
        sound = pending_.front();
        pending_.pop_front();
      }
      playNow(sound);
    }
    if (context_ != nullptr) {
      ca_context_destroy(context_);
    }
  }

  void playNow(Sound sound) {
    if (context_ == nullptr && ca_context_create(&context_) != CA_SUCCESS) {
      context_ = nullptr;
      return;
    }
    const char *event = sound == Sound::shutter ? "screen-capture" : "bell-window-system";
    const char *description = sound == Sound::shutter ? "Screenshot taken" : "Bell";
    const int result =
        ca_context_play(context_, 0, CA_PROP_EVENT_ID, event, CA_PROP_EVENT_DESCRIPTION, description, nullptr);
    if (result == CA_ERROR_NOTFOUND && sound == Sound::shutter) {
      const QByteArray file = QFile::encodeName(ownShutterFile());
      if (!file.isEmpty()) {
        ca_context_play(context_, 0, CA_PROP_MEDIA_FILENAME, file.constData(), CA_PROP_EVENT_DESCRIPTION, description,
                        nullptr);
      }
    }
    // Any other error (no sound card, no sound server): nothing plays.
  }

  // The program's own shutter sound, written once into the user's cache.
  QString ownShutterFile() {
    if (!shutterFile_.isEmpty()) {
      return shutterFile_;
    }
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(QStringLiteral("vistel"));
    const QString path = QDir(folder).filePath(QStringLiteral("shutter.wav"));
    const QByteArray wav = shutterSoundWav();
    if (QFile(path).size() != wav.size()) {
      QSaveFile out(path);
      if (!QDir().mkpath(folder) || !out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size() || !out.commit()) {
        return {};
      }
    }
    shutterFile_ = path;
    return path;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Sound> pending_;
  bool stopping_ = false;
  ca_context *context_ = nullptr;
  QString shutterFile_;
  std::thread thread_;
};

CanberraSoundPlayer::CanberraSoundPlayer() : worker_(std::make_unique<Worker>()) {}
CanberraSoundPlayer::~CanberraSoundPlayer() = default;

void CanberraSoundPlayer::playShutter() {
  worker_->play(Worker::Sound::shutter);
}
void CanberraSoundPlayer::beep() {
  worker_->play(Worker::Sound::bell);
}
