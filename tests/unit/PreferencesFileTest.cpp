// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/JsonFilePreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how preferences live in a JSON file: values outlast the object that set them, defaults
// stay out of the file, and an unusable file is moved aside under the added suffix .bad before a
// new one is written. The tests prepare the path, work through JsonFilePreferences and then read
// the file back directly. A file that cannot be opened reads as empty here.
QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

TEST(PreferencesFile, ValuesSurviveARestartAndDefaultsAnswerForTheRest) {
  QTemporaryDir dir;
  const QString path = dir.filePath("config/vistel/preferences.json");
  {
    // The inner scope ends this object before a second one reads the same path. The folders in the
    // path do not exist yet, so saving has to create them.
    JsonFilePreferences prefs(path);
    prefs.registerDefaults({{"playSound", true}});
    EXPECT_TRUE(prefs.boolForKey("playSound"));
    prefs.setBool("showCursor", true);
    prefs.setString("saveFolderPath", "~/Shots");
    prefs.setData("hotkeys", R"({"area":{"keyCode":21,"modifiers":4608,"label":"4"}})");
  }
  JsonFilePreferences prefs(path);
  EXPECT_TRUE(prefs.boolForKey("showCursor"));
  EXPECT_FALSE(prefs.boolForKey("playSound")) << "defaults are not stored";
  EXPECT_EQ(prefs.stringForKey("saveFolderPath"), "~/Shots");
  EXPECT_EQ(prefs.dataForKey("hotkeys"), R"({"area":{"keyCode":21,"modifiers":4608,"label":"4"}})");
  EXPECT_FALSE(prefs.stringForKey("format"));
  EXPECT_TRUE(QJsonDocument::fromJson(readAll(path))["hotkeys"].isString()) << "the table is stored as JSON text";
}

TEST(PreferencesFile, DamagedFileIsKeptAsideAndDefaultsApply) {
  // Three kinds of damage: JSON cut short, valid JSON that is not an object, and bytes that are
  // not UTF-8.
  for (const QByteArray &damaged : {QByteArray("{\"showCursor\": tru"), QByteArray("[1,2]"), QByteArray("\xff\xfe")}) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    writeFile(path, damaged);
    JsonFilePreferences prefs(path);
    prefs.registerDefaults({{"copyToClipboard", true}});
    EXPECT_TRUE(prefs.boolForKey("copyToClipboard"));
    EXPECT_EQ(readAll(path + ".bad"), damaged) << "the user's file is kept, not destroyed";
    prefs.setBool("showCursor", true);
    EXPECT_TRUE(QJsonDocument::fromJson(readAll(path)).isObject());
    // Saving writes a new file and leaves the copy set aside as it was.
    EXPECT_EQ(readAll(path + ".bad"), damaged);
  }
}

TEST(PreferencesFile, FileThatCannotBeOpenedIsKeptAsideToo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("preferences.json");
  // A folder at the file's own path cannot be opened for reading as a file; the one inside it
  // shows that the contents move along.
  ASSERT_TRUE(QDir().mkpath(path + "/inside"));
  JsonFilePreferences prefs(path);
  prefs.setBool("showCursor", true);
  EXPECT_TRUE(QFileInfo(path + ".bad/inside").isDir()) << "what was there is kept";
  EXPECT_EQ(QJsonDocument::fromJson(readAll(path))["showCursor"], true);
}

TEST(PreferencesFile, UnwritableFolderLosesNothingInMemory) {
  QTemporaryDir dir;
  // A regular file stands where a parent folder is needed, so the save fails whatever rights the
  // user has.
  writeFile(dir.filePath("blocker"), "a file where the folder should be");
  JsonFilePreferences prefs(dir.filePath("blocker/vistel/preferences.json"));
  prefs.setBool("showCursor", true);
  EXPECT_TRUE(prefs.boolForKey("showCursor"));
}

} // namespace
