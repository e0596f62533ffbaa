// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running instance's card and toast as the desktop's notifications, as on GNOME, whose
// compositor places no panels of ours: against a stand-in of the notification server with
// the real signatures (python3-dbusmock, on a bus of the session's own), on headless sway
// told by VISTEL_WAYLAND_FEEDBACK to use notifications.
#include "SwaySession.h"
#include "VistelReady.h"

#include <QJsonArray>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

class WaylandNotifications : public ::testing::Test {
protected:
  static constexpr QSize output{640, 400};

  void SetUp() override {
    SwaySession::Options options;
    options.outputs = {{output.width(), output.height(), 0, 0, 1, {}}};
    session_ = std::make_unique<SwaySession>(options);
    bus_ = "unix:path=" + session_->runtimeDir() + "/notifications-bus";
    session_->start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus_});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(session_->runtimeDir() + "/notifications-bus"); }));
    fs::copy_file(fs::path(VISTEL_SOURCE_DIR) / "tests/e2e/standins/notifications.py",
                  session_->file("notifications.py"));
    fs::permissions(session_->file("notifications.py"), fs::perms::others_read, fs::perm_options::add);
    // What GNOME Shell says it can do.
    const QJsonObject parameters{
        {"log", QString::fromStdString(session_->file("calls.log"))},
        {"capabilities", QJsonArray{"actions", "body", "body-markup", "icon-static", "persistence", "sound"}},
    };
    server_ = &session_->start({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "/usr/bin/python3", "-m", "dbusmock",
                                "--template", session_->file("notifications.py"), "-p",
                                QJsonDocument(parameters).toJson(QJsonDocument::Compact).toStdString()});
    ASSERT_TRUE(waitUntil([&] { return owned() || !server_->running(); }) && server_->running())
        << server_->stderrText();
    vistel_ = &session_->start({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "VISTEL_WAYLAND_FEEDBACK=notifications",
                                SwaySession::binary("vistel")});
  }

  CommandResult call(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv{"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "gdbus", "call", "--session"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv);
  }
  bool owned() const {
    return call({"--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
                 "org.freedesktop.DBus.NameHasOwner", "org.freedesktop.Notifications"})
               .out.find("true") != std::string::npos;
  }
  // The user picks `key` on the notification `id`.
  void invoke(int id, const std::string &key) const {
    const CommandResult said =
        call({"--dest", "org.freedesktop.Notifications", "--object-path", "/org/freedesktop/Notifications", "--method",
              "app.vistel.StandIn.Invoke", std::to_string(id), key});
    ASSERT_TRUE(said.ok()) << said.err;
  }

  // Runs a command of the running instance once it listens (it answers 3 until then).
  void command(const std::string &name) const {
    const CommandResult said = onceListening(*vistel_, [&] {
      return session_->run({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, SwaySession::binary("vistel"), name},
                           seconds(30));
    });
    ASSERT_EQ(said.exitCode, 0) << said.err << vistel_->stderrText();
  }

  // The server's log, one JSON object a line; only `method`'s calls when given.
  std::vector<QJsonObject> calls(const QString &method = QString()) const {
    std::vector<QJsonObject> found;
    std::ifstream log(session_->file("calls.log"));
    for (std::string line; std::getline(log, line);) {
      const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
      if (method.isEmpty() || entry.value("method").toString() == method) {
        found.push_back(entry);
      }
    }
    return found;
  }
  // The first Notify whose summary is `summary`, once it came.
  std::optional<QJsonObject> notified(const QString &summary) const {
    std::optional<QJsonObject> found;
    waitUntil(
        [&] {
          for (const QJsonObject &entry : calls("Notify")) {
            if (entry.value("summary").toString() == summary) {
              found = entry;
              return true;
            }
          }
          return !vistel_->running();
        },
        seconds(60));
    return found;
  }
  bool closed(int id) const {
    return waitUntil(
        [&] {
          for (const QJsonObject &entry : calls("CloseNotification")) {
            if (entry.value("id").toInt() == id) {
              return true;
            }
          }
          return false;
        },
        seconds(30));
  }

  std::vector<fs::path> filesIn(const std::string &folder) const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(session_->home() + folder, error)) {
      files.push_back(entry.path());
    }
    return files;
  }

  std::unique_ptr<SwaySession> session_;
  std::string bus_;
  ChildProcess *server_ = nullptr;
  ChildProcess *vistel_ = nullptr;
};

// The capture's card is one notification with its thumbnail and the card's actions; its
// "Move to Trash" action trashes the capture, the card is withdrawn, and the confirmation
// goes out as a transient notification that is withdrawn after its time on screen.
TEST_F(WaylandNotifications, TheCardIsANotificationWhoseActionsActAndTheToastIsTransient) {
  command("screen");
  const QString caption = QStringLiteral("%1 × %2 · copied · saved").arg(output.width()).arg(output.height());
  const std::optional<QJsonObject> card = notified(caption);
  ASSERT_TRUE(card) << vistel_->stderrText();
  EXPECT_EQ(calls("Notify").size(), 1U) << "one notification for one capture";
  EXPECT_EQ((*card)["app_name"].toString(), "Vistel");
  EXPECT_EQ((*card)["replaces_id"].toInt(), 0);
  EXPECT_EQ((*card)["body"].toString(), "");
  EXPECT_EQ((*card)["expire_timeout"].toInt(), 8000);
  EXPECT_EQ((*card)["actions"].toArray(),
            (QJsonArray{"default", "Open", "copy", "Copy", "reveal", "Show in Folder", "trash", "Move to Trash"}));
  const QJsonObject hints = (*card)["hints"].toObject();
  EXPECT_EQ(hints["desktop-entry"].toArray(), (QJsonArray{"s", "app.vistel.Vistel"}));
  const QJsonObject image = hints["image-data"].toObject();
  EXPECT_EQ(image["signature"].toString(), "(iiibiiay)");
  // 640 × 400 fits the card's 240 × 160 image box as 240 × 150.
  EXPECT_EQ(image["width"].toInt(), 240);
  EXPECT_EQ(image["height"].toInt(), 150);
  EXPECT_EQ(image["bits"].toInt(), 8);
  const int channels = image["channels"].toInt();
  EXPECT_EQ(channels, image["has_alpha"].toBool() ? 4 : 3);
  EXPECT_GE(image["rowstride"].toInt(), 240 * channels);
  EXPECT_GE(image["bytes"].toInt(), image["rowstride"].toInt() * 149 + 240 * channels);
  // The picture is the output: sway's plain colour.
  EXPECT_EQ(image["centre"].toArray(), (QJsonArray{0x33, 0x66, 0xaa}));

  // No window of Vistel's came up for it.
  const std::optional<QJsonDocument> tree = session_->swaymsg({"-t", "get_tree"});
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->toJson().indexOf("\"vistel\""), -1);

  std::vector<fs::path> saved;
  ASSERT_TRUE(waitUntil([&] { return (saved = filesIn("/Pictures/Vistel")).size() == 1; }));
  const int id = (*card)["id"].toInt();
  invoke(id, "trash");
  EXPECT_TRUE(waitUntil([&] { return filesIn("/Pictures/Vistel").empty(); })) << "the capture left its folder";
  EXPECT_TRUE(fs::exists(session_->home() + "/.local/share/Trash/files/" + saved.front().filename().string()))
      << "and is in the Trash";
  EXPECT_TRUE(closed(id)) << "the card is withdrawn as the card leaves";

  const std::optional<QJsonObject> toast = notified(QStringLiteral("Moved to Trash"));
  ASSERT_TRUE(toast) << vistel_->stderrText();
  const QJsonObject toastHints = (*toast)["hints"].toObject();
  EXPECT_EQ(toastHints["transient"].toArray(), (QJsonArray{"b", true}));
  EXPECT_EQ(toastHints["urgency"].toArray(), (QJsonArray{"y", 0}));
  EXPECT_FALSE(toastHints.contains("image-data"));
  EXPECT_TRUE((*toast)["actions"].toArray().isEmpty());
  EXPECT_EQ((*toast)["app_icon"].toString(), "user-trash");
  EXPECT_EQ((*toast)["expire_timeout"].toInt(), 2500);
  EXPECT_TRUE(closed((*toast)["id"].toInt())) << "withdrawn after its time on screen";

  // A late answer for the withdrawn card does nothing: no second trash, no second toast.
  invoke(id, "trash");
  command("screen");
  ASSERT_TRUE(waitUntil([&] { return calls("Notify").size() >= 3; })) << vistel_->stderrText();
  const std::vector<QJsonObject> notifies = calls("Notify");
  EXPECT_EQ(notifies.size(), 3U);
  EXPECT_EQ(notifies.back()["summary"].toString(), caption) << "the next capture's card";
  EXPECT_TRUE(vistel_->running());
}

// A newer capture's card replaces the card still shown.
TEST_F(WaylandNotifications, ANewerCardReplacesTheOneShown) {
  command("screen");
  ASSERT_TRUE(waitUntil([&] { return calls("Notify").size() == 1; })) << vistel_->stderrText();
  command("screen");
  ASSERT_TRUE(waitUntil([&] { return calls("Notify").size() == 2; })) << vistel_->stderrText();
  const std::vector<QJsonObject> cards = calls("Notify");
  EXPECT_EQ(cards[1]["replaces_id"].toInt(), cards[0]["id"].toInt());
  EXPECT_EQ(cards[1]["id"].toInt(), cards[0]["id"].toInt()) << "one notification, shown anew";
  EXPECT_TRUE(calls("CloseNotification").empty());
  EXPECT_TRUE(closed(cards[1]["id"].toInt())) << "withdrawn when the card would leave";
}

} // namespace
