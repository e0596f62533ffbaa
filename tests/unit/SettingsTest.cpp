// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Settings.h"
#include "fake/FakeDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "hotkeys/ShortcutTable.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
  Settings &make() {
    settings = std::make_unique<Settings>(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound);
    return *settings;
  }
  QString stored(const char *key) const {
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"v", fake.preferences.values().value(key)}}).toJson(QJsonDocument::Compact));
  }

  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  std::unique_ptr<Settings> settings;
};

TEST_F(SettingsTest, FreshStoreGivesDefaultsAndWritesTheShortcuts) {
  Settings &s = make();
  EXPECT_TRUE(s.copyToClipboard());
  EXPECT_TRUE(s.saveToDisk());
  EXPECT_TRUE(s.showThumbnail());
  EXPECT_TRUE(s.playSound());
  EXPECT_FALSE(s.showCursor());
  EXPECT_EQ(s.format(), ImageFormat::png);
  EXPECT_EQ(s.saveFolderPath(), "~/Pictures/Vistel");
  EXPECT_EQ(s.combos(), defaultComboTable());
  EXPECT_TRUE(s.failed().empty());
  EXPECT_FALSE(s.recordingAction());
  EXPECT_EQ(ShortcutTable::decode(*fake.preferences.dataForKey("hotkeys")), defaultComboTable());
  EXPECT_EQ(fake.preferences.writeCount(), 1) << "only the shortcut table is written at creation";
  EXPECT_TRUE(fake.hotKeys.registered.empty()) << "creation registers nothing";
}

struct StoredTableCase {
  const char *name;
  const char *hotkeys;
  ComboTable expected;
  bool rewritten;
};

TEST_F(SettingsTest, StoredShortcutTables) {
  const StoredTableCase cases[] = {
      {"empty object", "{}", {}, false},
      {"only area",
       R"({"area":{"keyCode":21,"modifiers":4608,"label":"4"}})",
       {{HotKeyAction::area, {21, 4608, "4"}}},
       false},
      {"unknown member kept in store",
       R"({"area":{"keyCode":21,"modifiers":4608,"label":"4"},"zoom":{"keyCode":1,"modifiers":0,"label":"S"}})",
       {{HotKeyAction::area, {21, 4608, "4"}}},
       false},
      {"equal combinations both load",
       R"({"area":{"keyCode":96,"modifiers":0,"label":"F5"},"ocr":{"keyCode":96,"modifiers":0,"label":"F5"}})",
       {{HotKeyAction::area, {96, 0, "F5"}}, {HotKeyAction::ocr, {96, 0, "F5"}}},
       false},
      {"missing label defaults that entry alone",
       R"({"area":{"keyCode":21,"modifiers":4608}})",
       {{HotKeyAction::area, {21, 4608, "4"}}},
       true},
      {"not json", "garbage", defaultComboTable(), true},
      {"not an object", "[1,2]", defaultComboTable(), true},
      {"out of range defaults that entry alone",
       R"({"area":{"keyCode":4294967296,"modifiers":0,"label":"4"}})",
       {{HotKeyAction::area, {21, 4608, "4"}}},
       true},
      {"the user's other five survive one bad entry",
       R"({"area":{"keyCode":0,"modifiers":2048,"label":"A"},"window":{"keyCode":1,"modifiers":2048,"label":"S"},)"
       R"("fullscreen":null,"ocr":{"keyCode":2,"modifiers":2048,"label":"D"},)"
       R"("repeatArea":{"keyCode":3,"modifiers":2048,"label":"F"},"delayed":{"keyCode":96,"modifiers":0,"label":"F5"}})",
       {{HotKeyAction::area, {0, 2048, "A"}},
        {HotKeyAction::window, {1, 2048, "S"}},
        {HotKeyAction::fullscreen, {20, 4608, "3"}},
        {HotKeyAction::ocr, {2, 2048, "D"}},
        {HotKeyAction::repeatArea, {3, 2048, "F"}},
        {HotKeyAction::delayed, {96, 0, "F5"}}},
       true},
      {"a default another entry already uses is left unset",
       R"({"area":{"keyCode":20,"modifiers":4608,"label":"3"},"fullscreen":{"keyCode":"20"}})",
       {{HotKeyAction::area, {20, 4608, "3"}}},
       true},
  };
  for (const auto &c : cases) {
    FakeDesktop local;
    HotKeyManager manager(local.hotKeys);
    local.preferences.setData("hotkeys", c.hotkeys);
    const int writesBefore = local.preferences.writeCount();
    Settings s(local.preferences, local.loginItem, manager, local.eventMonitor, local.sound);
    EXPECT_EQ(s.combos(), c.expected) << c.name;
    EXPECT_EQ(local.preferences.writeCount() > writesBefore, c.rewritten) << c.name;
    if (!c.rewritten) {
      EXPECT_EQ(*local.preferences.dataForKey("hotkeys"), QByteArray(c.hotkeys)) << c.name;
      EXPECT_FALSE(local.preferences.dataForKey("hotkeys.bad")) << c.name;
    } else {
      EXPECT_EQ(ShortcutTable::decode(*local.preferences.dataForKey("hotkeys")), c.expected) << c.name;
      EXPECT_EQ(local.preferences.dataForKey("hotkeys.bad"), QByteArray(c.hotkeys)) << c.name << ": kept aside";
    }
  }
}

TEST_F(SettingsTest, UnknownMemberIsDroppedWhenTheTableIsNextWritten) {
  fake.preferences.setData("hotkeys", R"({"zoom":{"keyCode":1,"modifiers":0,"label":"S"}})");
  Settings &s = make();
  s.persistCombos();
  EXPECT_EQ(*fake.preferences.dataForKey("hotkeys"), "{}");
}

TEST_F(SettingsTest, EveryAssignmentWritesAndNotifies) {
  Settings &s = make();
  int notifications = 0;
  QObject::connect(&s, &Settings::changed, [&] { ++notifications; });
  const int before = fake.preferences.writeCount();
  s.setShowCursor(true);
  s.setShowCursor(true);
  EXPECT_EQ(fake.preferences.writeCount(), before + 2);
  EXPECT_EQ(notifications, 2);
  EXPECT_TRUE(fake.preferences.boolForKey("showCursor"));
  s.setFormat(ImageFormat::jpeg);
  s.setSaveFolderPath("~/Shots");
  s.setCopyToClipboard(false);
  s.setSaveToDisk(false);
  s.setShowThumbnail(false);
  s.setPlaySound(false);
  EXPECT_EQ(fake.preferences.values().value("format").toString(), "jpeg");
  EXPECT_EQ(fake.preferences.values().value("saveFolderPath").toString(), "~/Shots");
  for (const char *key : {"copyToClipboard", "saveToDisk", "showThumbnail", "playSound"}) {
    EXPECT_EQ(stored(key), R"({"v":false})") << key;
  }
  Settings reloaded(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound);
  EXPECT_EQ(reloaded.format(), ImageFormat::jpeg);
  EXPECT_EQ(reloaded.saveFolderPath(), "~/Shots");
  EXPECT_TRUE(reloaded.showCursor());
  EXPECT_FALSE(reloaded.copyToClipboard());
}

TEST_F(SettingsTest, FormatReadsOnlyExactJpeg) {
  for (const auto &[stored, expected] : std::vector<std::pair<QString, ImageFormat>>{{"jpeg", ImageFormat::jpeg},
                                                                                     {"JPEG", ImageFormat::png},
                                                                                     {"jpg", ImageFormat::png},
                                                                                     {"png", ImageFormat::png}}) {
    FakeDesktop local;
    HotKeyManager manager(local.hotKeys);
    local.preferences.setString("format", stored);
    EXPECT_EQ(Settings(local.preferences, local.loginItem, manager, local.eventMonitor, local.sound).format(), expected)
        << stored.toStdString();
    EXPECT_EQ(local.preferences.stringForKey("format"), stored) << "an odd value stays until the format is set";
  }
}

TEST_F(SettingsTest, LaunchAtLoginFollowsTheServiceAndFallsBackOnFailure) {
  fake.loginItem.enabled = true;
  Settings &s = make();
  EXPECT_TRUE(s.launchAtLogin());
  s.setLaunchAtLogin(true);
  EXPECT_EQ(fake.loginItem.calls, 0) << "no call when the state already matches";
  s.setLaunchAtLogin(false);
  EXPECT_EQ(fake.loginItem.calls, 1);
  EXPECT_FALSE(fake.loginItem.enabled);

  fake.loginItem.failure = QString("no autostart folder");
  QString logged;
  static QString *sink = nullptr;
  sink = &logged;
  const auto previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) { *sink += message; });
  s.setLaunchAtLogin(true);
  qInstallMessageHandler(previous);
  sink = nullptr;
  EXPECT_FALSE(s.launchAtLogin()) << "the switch falls back to the real state";
  EXPECT_EQ(fake.loginItem.calls, 2);
  EXPECT_EQ(logged, "Launch at login failed: no autostart folder");
}

TEST_F(SettingsTest, ResetShortcutsStoresAndRegistersWhenAsked) {
  fake.preferences.setData("hotkeys", "{}");
  Settings &s = make();
  fake.hotKeys.takenElsewhere.insert({20, 4608});
  s.resetShortcuts(false);
  EXPECT_EQ(s.combos(), defaultComboTable());
  EXPECT_TRUE(fake.hotKeys.registered.empty());
  s.resetShortcuts(true);
  EXPECT_EQ(fake.hotKeys.registered.size(), 5U);
  EXPECT_EQ(s.failed(), ActionSet{HotKeyAction::fullscreen});
  EXPECT_EQ(ShortcutTable::decode(*fake.preferences.dataForKey("hotkeys")), defaultComboTable());
}

} // namespace
