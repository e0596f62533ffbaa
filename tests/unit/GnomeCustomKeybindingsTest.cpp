// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/shortcuts/GnomeCustomKeybindings.h"
#include "QtPrinters.h"
#include "platform/KeyCodes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how the capture shortcuts are written into GNOME's custom key bindings, and taken out
// again, next to an entry the user already had. The adapter under test is handed shortcuts and a
// consent; the result is read back through the gsettings tool rather than from the adapter. Both
// see the same private key file because the environment is redirected before either is used.
const QString listSchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString folder = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");

// GNOME's settings as gsettings reads and writes them, in a key file of a private
// configuration folder: what the adapter wrote is what the test reads back.
class GnomeCustomKeybindingsTest : public ::testing::Test {
protected:
  // The old values are saved before they are overwritten, and the new ones are in place before the
  // first look at GNOME's settings. A skip here still runs TearDown, which puts the saved values
  // back.
  void SetUp() override {
    ASSERT_TRUE(config_.isValid());
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    savedBackend_ = qgetenv("GSETTINGS_BACKEND");
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    qputenv("GSETTINGS_BACKEND", "keyfile");
    if (!GnomeCustomKeybindings::offered()) {
      GTEST_SKIP() << "GNOME's key binding schema is not installed (gnome-settings-daemon-common)";
    }
  }
  void TearDown() override {
    qputenv("XDG_CONFIG_HOME", savedConfig_);
    qputenv("GSETTINGS_BACKEND", savedBackend_);
  }
  // Returns the value as gsettings prints it, in GVariant text form with its quotes, which is why
  // the expected strings below read 'Terminal' and not Terminal. Trimming only takes off the line
  // end.
  static QString gsettings(const QStringList &arguments) {
    QProcess tool;
    tool.start(QStringLiteral("gsettings"), arguments);
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
  }
  // The entries share one relocatable schema, so gsettings needs the schema and the entry's path
  // joined by a colon, and the path must end in a slash.
  static QString entryValue(const QString &name, const char *key) {
    return gsettings({QStringLiteral("get"), listSchema + QStringLiteral(".custom-keybinding:") + folder + name + '/',
                      QString::fromLatin1(key)});
  }
  static QString list() { return gsettings({QStringLiteral("get"), listSchema, QStringLiteral("custom-keybindings")}); }

  // The first string of each shortcut is its id: area becomes the entry vistel-area and also the
  // argument of the command that entry runs.
  static std::vector<ShortcutBinder::Shortcut> shortcuts() {
    constexpr uint32_t ctrlShift = ShortcutModifiers::control | ShortcutModifiers::shift;
    return {{QStringLiteral("area"), QStringLiteral("Capture Area"), KeyCodes::digit4, ctrlShift},
            {QStringLiteral("window"), QStringLiteral("Capture Window"), KeyCodes::digit5, ctrlShift},
            {QStringLiteral("screen"), QStringLiteral("Capture Screen"), KeyCodes::f5, ShortcutModifiers::command}};
  }

  QTemporaryDir config_;
  QByteArray savedConfig_;
  QByteArray savedBackend_;
};

TEST_F(GnomeCustomKeybindingsTest, WritesOnlyWithConsentAndKeepsTheUsersOwnEntries) {
  const QString mine = folder + QStringLiteral("custom0/");
  gsettings({QStringLiteral("set"), listSchema, QStringLiteral("custom-keybindings"), "['" + mine + "']"});
  gsettings({QStringLiteral("set"), listSchema + QStringLiteral(".custom-keybinding:") + mine, QStringLiteral("name"),
             QStringLiteral("'Terminal'")});

  GnomeCustomKeybindings gnome(QStringLiteral("/opt/my vistel/vistel"));
  // Binding without consent writes nothing, but the shortcuts are remembered: giving consent below
  // writes them with no second call to bind.
  gnome.bind(shortcuts());
  EXPECT_EQ(list(), "['" + mine + "']") << "written without the user's consent";
  EXPECT_FALSE(gnome.consented());

  gnome.setConsent(true);
  EXPECT_TRUE(gnome.consented());
  EXPECT_EQ(list(), "['" + mine + "', '" + folder + "vistel-area/', '" + folder + "vistel-window/', '" + folder +
                        "vistel-screen/']");
  EXPECT_EQ(entryValue(QStringLiteral("vistel-area"), "name"), QStringLiteral("'Vistel: Capture Area'"));
  // The path with its space is one word for the shell GNOME hands the command to.
  EXPECT_EQ(entryValue(QStringLiteral("vistel-area"), "command"), QStringLiteral("\"'/opt/my vistel/vistel' area\""));
  EXPECT_EQ(entryValue(QStringLiteral("vistel-area"), "binding"), QStringLiteral("'<Control><Shift>4'"));
  EXPECT_EQ(entryValue(QStringLiteral("vistel-screen"), "binding"), QStringLiteral("'<Super>F5'"));

  // A cleared shortcut leaves GNOME's settings; the rest are rewritten as they stand.
  std::vector<ShortcutBinder::Shortcut> fewer = shortcuts();
  // Removes the window shortcut. Its entry must leave the list and its keys must be reset too, so
  // that reading its binding gives the empty default and no stale keys stay behind.
  fewer.erase(fewer.begin() + 1);
  fewer.front().keyCode = KeyCodes::digit7;
  gnome.bind(fewer);
  EXPECT_EQ(list(), "['" + mine + "', '" + folder + "vistel-area/', '" + folder + "vistel-screen/']");
  EXPECT_EQ(entryValue(QStringLiteral("vistel-area"), "binding"), QStringLiteral("'<Control><Shift>7'"));
  EXPECT_EQ(entryValue(QStringLiteral("vistel-window"), "binding"), QStringLiteral("''"));

  // Turned off: every entry of Vistel's goes, the user's stays.
  gnome.setConsent(false);
  EXPECT_FALSE(gnome.consented());
  EXPECT_EQ(list(), "['" + mine + "']");
  EXPECT_EQ(entryValue(QStringLiteral("vistel-area"), "command"), QStringLiteral("''"));
  EXPECT_EQ(gsettings({QStringLiteral("get"), listSchema + QStringLiteral(".custom-keybinding:") + mine,
                       QStringLiteral("name")}),
            QStringLiteral("'Terminal'"));
}

} // namespace
