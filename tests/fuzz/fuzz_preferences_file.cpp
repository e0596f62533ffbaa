// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The preferences file: whatever bytes it holds, creating the settings over it never
// crashes or hangs, a file that is not a JSON object is kept aside byte for byte, and
// what the settings loaded reads back the same after a restart.
#include "fake/FakeEventMonitor.h"
#include "fake/FakeHotKeyService.h"
#include "fake/FakeLoginItem.h"
#include "fake/FakeSoundPlayer.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/linux/JsonFilePreferences.h"
#include "settings/Settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void quiet(QtMsgType /*type*/, const QMessageLogContext & /*context*/, const QString & /*message*/) {}

// In memory where possible: every write of the file is synced to disk.
QString temporaryTemplate() {
  return QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/vistel-fuzz-XXXXXX")
                                                   : QDir::tempPath() + QStringLiteral("/vistel-fuzz-XXXXXX");
}

struct Snapshot {
  ComboTable combos;
  bool copyToClipboard, saveToDisk, showThumbnail, playSound, showCursor;
  QString saveFolderPath;
  ImageFormat format;
  bool operator==(const Snapshot &) const = default;
};

Snapshot load(const QString &path) {
  JsonFilePreferences store(path);
  FakeLoginItem loginItem;
  FakeHotKeyService service;
  FakeEventMonitor events;
  FakeSoundPlayer sound;
  HotKeyManager hotKeys(service);
  const Settings settings(store, loginItem, hotKeys, events, sound);
  return {settings.combos(),    settings.copyToClipboard(), settings.saveToDisk(),     settings.showThumbnail(),
          settings.playSound(), settings.showCursor(),      settings.saveFolderPath(), settings.format()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static QTemporaryDir folder(temporaryTemplate());
  static const bool silenced = (qInstallMessageHandler(quiet), true);
  (void)silenced;
  const QString path = folder.filePath(QStringLiteral("preferences.json"));
  const QString aside = path + QStringLiteral(".bad");
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  QFile::remove(aside);
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      std::abort();
    }
  }

  const Snapshot first = load(path);
  if (!QJsonDocument::fromJson(bytes).isObject() && readAll(aside) != bytes) {
    std::abort(); // the user's file was lost
  }
  if (!QJsonDocument::fromJson(readAll(path)).isObject() || !(load(path) == first)) {
    std::abort(); // what was loaded does not survive a restart
  }
  return 0;
}
