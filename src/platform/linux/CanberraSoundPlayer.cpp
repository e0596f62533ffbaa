// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/CanberraSoundPlayer.h"

#include "platform/DurableFile.h"

#include "platform/linux/ShutterSound.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <canberra.h>

// libcanberra's context and the program's own shutter file, used only on the queue's thread.
class CanberraSoundPlayer::Playback {
public:
  using Sound = SoundQueue::Sound;

  Playback() = default;
  ~Playback() {
    if (context_ != nullptr) {
      ca_context_destroy(context_);
    }
  }
  Playback(const Playback &) = delete;
  Playback &operator=(const Playback &) = delete;

  // The context is made by the first sound that needs it, so creating the player itself opens
  // nothing in libcanberra.
  void playNow(Sound sound) {
    if (context_ == nullptr && ca_context_create(&context_) != CA_SUCCESS) {
      // Null again, so the next sound tries anew and the destructor has nothing to destroy.
      context_ = nullptr;
      return;
    }
    const char *event = sound == Sound::shutter ? "screen-capture" : "bell-window-system";
    const char *description = sound == Sound::shutter ? "Screenshot taken" : "Bell";
    // The call returns once the sound is started or refused, not when it ends; the null pointer
    // closes the property list.
    const int result =
        ca_context_play(context_, 0, CA_PROP_EVENT_ID, event, CA_PROP_EVENT_DESCRIPTION, description, nullptr);
    // Only a shutter event missing from the theme gets the fallback; a missing bell stays silent.
    if (result == CA_ERROR_NOTFOUND && sound == Sound::shutter) {
      const QByteArray file = QFile::encodeName(ownShutterFile());
      if (!file.isEmpty()) {
        ca_context_play(context_, 0, CA_PROP_MEDIA_FILENAME, file.constData(), CA_PROP_EVENT_DESCRIPTION, description,
                        nullptr);
      }
    }
    // Any other error (no sound card, no sound server): nothing plays.
  }

private:
  // The program's own shutter sound, written once into the user's cache.
  QString ownShutterFile() {
    if (!shutterFile_.isEmpty()) {
      return shutterFile_;
    }
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(QStringLiteral("vistel"));
    const QString path = QDir(folder).filePath(QStringLiteral("shutter.wav"));
    const QByteArray wav = shutterSoundWav();
    // A missing file has size 0, so it is written too; a file of the expected length is reused.
    if (QFile(path).size() != wav.size()) {
      if (!QDir().mkpath(folder) || !DurableFile::write(path, wav).written()) {
        // The path stays unset, so the next shutter that needs the file tries again.
        return {};
      }
    }
    shutterFile_ = path;
    return shutterFile_;
  }

  ca_context *context_ = nullptr;
  QString shutterFile_;
};

// The queue's callback holds a bare pointer, so playback_ must be set before queue_ and outlive
// its thread.
CanberraSoundPlayer::CanberraSoundPlayer()
    : playback_(std::make_unique<Playback>()),
      queue_([playback = playback_.get()](SoundQueue::Sound sound) { playback->playNow(sound); }) {}
// Defined here, where Playback is complete, as unique_ptr needs to delete it.
CanberraSoundPlayer::~CanberraSoundPlayer() = default;

void CanberraSoundPlayer::playShutter() {
  queue_.play(SoundQueue::Sound::shutter);
}
void CanberraSoundPlayer::beep() {
  queue_.play(SoundQueue::Sound::bell);
}
