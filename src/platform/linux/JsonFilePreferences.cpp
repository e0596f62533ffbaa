// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/JsonFilePreferences.h"

#include "platform/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>

// Loads the preferences from a JSON file once, at construction, and writes all of them back
// whenever didChange is called. A missing file leaves the values as they are; one that cannot be
// opened or parsed, or holds something other than an object, is renamed out of the way by
// setAside. A failed save is only logged, and the values in memory stay in use.
JsonFilePreferences::JsonFilePreferences(QString path) : path_(std::move(path)) {
  load();
}

QString JsonFilePreferences::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vistel/preferences.json");
}

void JsonFilePreferences::load() {
  QFile file(path_);
  if (!file.exists()) {
    return;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    setAside(file.errorString());
    return;
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  file.close();
  if (error.error == QJsonParseError::NoError && document.isObject()) {
    replaceValues(document.object());
    return;
  }
  // Valid JSON such as an array has no parse error to quote, so it gets a reason of its own.
  setAside(error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a JSON object"));
}

// Keeps what the user had; the next write starts a fresh file.
void JsonFilePreferences::setAside(const QString &reason) {
  const QString aside = path_ + QStringLiteral(".bad");
  // QFile::rename does not overwrite, so an earlier ".bad" file has to go first; only the latest
  // one is kept.
  QFile::remove(aside);
  if (QFile::rename(path_, aside)) {
    qWarning().noquote() << "Preferences file is damaged, kept as" << aside << "and using defaults:" << reason;
  } else {
    qWarning().noquote() << "Preferences file is damaged and cannot be kept aside, using defaults:" << path_ << reason;
  }
}

void JsonFilePreferences::didChange() {
  // The directory may not exist before the first save.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const DurableFile::Outcome outcome =
      DurableFile::write(path_, QJsonDocument(values()).toJson(QJsonDocument::Indented));
  if (!outcome.written()) {
    // The file on disk keeps the values it had; the next change tries again.
    qWarning().noquote() << "Preferences cannot be saved:" << path_ << outcome.reason;
  }
}
