// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vistel on a real GNOME desktop: GNOME Shell 43 headless, one for the whole suite. Pictures
// come through the screenshot portal, which the shell's dialog guards until the permission
// store holds the user's answer; shortcuts are GNOME's custom keybindings as Vistel writes
// them, fired by gsd-media-keys on keys typed through mutter's remote desktop; the card and
// toasts are the shell's own notifications, acted on with the pointer on the shell's banner.
#include "GnomeSession.h"
#include "Pictures.h"
#include "RealDesktopSuite.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <optional>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr QRgb desktopColour = 0xff3366aa;
// Every pixel its own colour here, so a shifted or scaled cut cannot match.
constexpr QRect noiseBlock{300, 300, 1320, 600};
// A point of the plain background that neither a banner nor a dialog covers.
constexpr QPoint plainPoint{100, 700};
// Below the top bar, whose clock moves on.
constexpr int belowTopBar = 40;

const std::string keybindings = "org.gnome.settings-daemon.plugins.media-keys";
const std::string entryFolder = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";

QImage background(quint32 seed = 43) {
  QImage picture(1920, 1080, QImage::Format_RGB32);
  picture.fill(desktopColour);
  QPainter(&picture).drawImage(noiseBlock.topLeft(), noise(noiseBlock.width(), noiseBlock.height(), seed));
  return picture;
}

bool near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QImage belowTheTopBar(const QImage &picture) {
  return picture.copy(0, belowTopBar, picture.width(), picture.height() - belowTopBar);
}

class RealGnome : public RealDesktopSuite<GnomeSession> {
public:
  static void SetUpTestSuite() {
    GnomeSession::Options options;
    options.background = background();
    startSession(options, withdrawKeybindings);
  }

protected:
  RealGnome() : RealDesktopSuite("GNOME Shell is not installed (gnome-shell, gsd-media-keys: scripts/install-deps)") {}

  void setUpTest() override {
    ASSERT_NO_FATAL_FAILURE(session_->storeScreenshotAnswer("yes"));
    session_->move({960, 900});
    session_->markLog();
  }
  void tearDownTest() override {
    stopInstance();
    withdrawKeybindings();
    session_->setKeyboardLayout("us");
  }

  // As the user left things after agreeing: the list names one entry of Vistel's, and
  // its keys are empty. The next instance writes all six anew, so gsd-media-keys grabs each.
  static void withdrawKeybindings() {
    for (const char *name : actions) {
      for (const char *key : {"name", "command", "binding"}) {
        session_->resetSetting(entrySchema(name), key);
      }
    }
    session_->setSetting(keybindings, "custom-keybindings", "['" + entryFolder + "vistel-area/']");
  }
  static std::string entrySchema(const std::string &name) {
    return keybindings + ".custom-keybinding:" + entryFolder + "vistel-" + name + "/";
  }

  // Whether the running instance listens on its socket: it does once started up.
  bool listening() const {
    const std::string socket = session_->runtimeDir() + "/vistel/instance.sock";
    return session_
        ->run({"/usr/bin/python3", "-c",
               "import socket, sys\n"
               "s = socket.socket(socket.AF_UNIX)\n"
               "s.settimeout(2)\n"
               "s.connect(sys.argv[1])\n"
               "s.sendall(b'{\"verb\":\"ready?\"}\\n')\n"
               "sys.exit(0 if s.recv(256) else 1)\n",
               socket})
        .ok();
  }

  // The tray instance, once gsd-media-keys has the shell grab its six shortcuts and it
  // listens for their commands.
  // On GNOME 48 and later through the global shortcuts portal, whose dialog the user
  // answers with "Add" where GNOME does not hold them yet.
  void startInstance() {
    instance_ = &session_->start({program()});
    ASSERT_TRUE(waitUntil(
        [&] {
          if (grabbed(defaultKeys) || !instance_->running()) {
            return true;
          }
          if (const std::optional<QPoint> add = portalShortcuts() ? addButton() : std::nullopt) {
            session_->click(*add);
          }
          return false;
        },
        seconds(60)))
        << instance_->stderrText();
    ASSERT_TRUE(waitUntil([&] { return listening() || !instance_->running(); }, seconds(60)));
    ASSERT_TRUE(instance_->running()) << instance_->stderrText();
  }
  // Whether Vistel binds through GNOME's global shortcuts portal (GNOME 48 and later), not
  // its custom keybindings.
  static bool portalShortcuts() {
    static const bool portal = GnomeSession::version() >= 48;
    return portal;
  }
  // GNOME's portal asks the user in a dialog whether to add a program's shortcuts: where its
  // blue "Add" button is, if it shows now.
  static std::optional<QPoint> addButton() {
    const QImage shown = session_->picture();
    long sumX = 0;
    long sumY = 0;
    long count = 0;
    for (int y = 250; y < 450; ++y) {
      for (int x = 960; x < 1400; ++x) {
        if (near(shown.pixel(x, y), qRgb(53, 132, 228), 12)) {
          sumX += x;
          sumY += y;
          ++count;
        }
      }
    }
    return count > 1500 ? std::optional(QPoint(static_cast<int>(sumX / count), static_cast<int>(sumY / count)))
                        : std::nullopt;
  }
  // Whether the shell grabbed each of `accelerators` since the test began.
  static bool grabbed(const std::vector<std::string> &accelerators) {
    std::vector<std::string> seen;
    for (const QJsonObject &grab : session_->logged("GrabAccelerators")) {
      for (const auto &accelerator : grab.value("accelerators").toArray()) {
        seen.push_back(accelerator.toString().toStdString());
      }
    }
    return std::all_of(accelerators.begin(), accelerators.end(), [&](const std::string &accelerator) {
      return std::find(seen.begin(), seen.end(), accelerator) != seen.end();
    });
  }

  // What another program pastes: the clipboard's PNG.
  static QImage pasted() {
    const std::string path = session_->file("pasted.png");
    const CommandResult read =
        session_->run({"sh", "-c", "wl-paste --no-newline --type image/png > \"$1\"", "sh", path}, seconds(10));
    return read.ok() ? loaded(path) : QImage();
  }

  // A selection overlay lays its faint base over the whole screen (a dialog of the shell
  // dims it too); without one the plain background shows as it is.
  static bool overlayShown() {
    return shows([](const QImage &picture) { return picture.pixel(plainPoint) != desktopColour; }, "no-overlay");
  }
  static bool overlayGone() {
    return shows([](const QImage &picture) { return picture.pixel(plainPoint) == desktopColour; }, "overlay-stays");
  }
  // Once the overlay follows the pointer it draws its guide lines through it, and takes a
  // drag. Points at `at`, a pixel to and fro as a hand trembles, until the vertical guide
  // shows on the plain background below the noise.
  static bool overlayFollows(const QPoint &at) {
    int nudge = 0;
    const bool follows = shows(
        [&](const QImage &picture) {
          session_->move(at + QPoint(++nudge % 2, 0));
          const QRgb base = picture.pixel(plainPoint);
          for (int y = noiseBlock.bottom() + 10; y < picture.height(); ++y) {
            for (int x = at.x() - 1; x <= at.x() + 2; ++x) {
              if (!near(picture.pixel(x, y), base, 20)) {
                return true;
              }
            }
          }
          return false;
        },
        "no-guides");
    session_->move(at);
    return follows;
  }
  // Waits for the desktop to show what `wanted` sees; keeps the last picture as NAME.png
  // in the session's folder when it never does.
  template <typename Wanted> static bool shows(Wanted wanted, const char *name) {
    QImage picture;
    if (waitUntil([&] { return wanted(picture = session_->picture()); })) {
      return true;
    }
    picture.save(QString::fromStdString(session_->file(std::string(name) + ".png")));
    return false;
  }

  // The shell's banner at the top, above the noise: the rectangle of its grey, none while no
  // banner shows.
  static std::optional<QRect> banner(const QImage &picture) {
    QRect found;
    for (int y = belowTopBar; y < noiseBlock.top(); ++y) {
      for (int x = 400; x < 1520; ++x) {
        const QRgb c = picture.pixel(x, y);
        if (qRed(c) >= 30 && qRed(c) <= 120 && near(c, qRgb(qRed(c), qRed(c), qRed(c)), 6)) {
          found |= QRect(x, y, 1, 1);
        }
      }
    }
    return found.width() > 200 && found.height() > 40 ? std::optional<QRect>(found) : std::nullopt;
  }
  // The first notification of Vistel's whose summary is `summary`, once answered.
  static std::optional<QJsonObject> notified(const QString &summary) {
    std::optional<QJsonObject> found;
    waitUntil(
        [&] {
          for (const QJsonObject &entry : session_->logged(QStringLiteral("Notify"))) {
            if (entry.value("app_name").toString() == "Vistel" && entry.value("summary").toString() == summary &&
                entry.contains("id")) {
              found = entry;
              return true;
            }
          }
          return false;
        },
        seconds(30));
    return found;
  }
  // Whether the notification server itself (not the shell's inner relay) said `kind` for `id`.
  static bool signalled(const QString &kind, int id, const QString &field, const QJsonValue &value) {
    return waitUntil([&] {
      const std::vector<QJsonObject> entries = session_->logged(kind);
      return std::any_of(entries.begin(), entries.end(), [&](const QJsonObject &entry) {
        return entry.value("id").toInt() == id && entry.value("from_server").toBool() && entry.value(field) == value;
      });
    });
  }
  static bool closed(int id) {
    return waitUntil([&] {
      const std::vector<QJsonObject> entries = session_->logged(QStringLiteral("NotificationClosed"));
      return std::any_of(entries.begin(), entries.end(), [&](const QJsonObject &entry) {
        return entry.value("id").toInt() == id && entry.value("from_server").toBool();
      });
    });
  }
  // Points at the card's banner until the shell expands it with its buttons: its rectangle.
  static std::optional<QRect> expandedBanner() {
    std::optional<QRect> shown;
    if (!waitUntil([&] { return (shown = banner(session_->picture())).has_value(); })) {
      return std::nullopt;
    }
    // Entered from below, as a hand comes: a banner that comes up under the pointer stays shut.
    const QPoint centre = shown->center();
    for (int y = centre.y() + 300; y > centre.y(); y -= 60) {
      session_->move({centre.x(), y});
    }
    session_->move(centre);
    std::optional<QRect> expanded;
    waitUntil([&] {
      expanded = banner(session_->picture());
      return expanded && expanded->height() > shown->height() + 20;
    });
    return expanded && expanded->height() > shown->height() + 20 ? expanded : std::nullopt;
  }

  // Sets the layout and makes sure mutter types with it: a key binding of the test's own on
  // Ctrl+Alt+Z fires on `zKey`, the key that types "z" there. Then starts Vistel and types
  // its six default shortcuts.
  void typeTheDefaultShortcuts(const std::string &layout, uint32_t zKey) {
    ASSERT_NO_FATAL_FAILURE(session_->setKeyboardLayout(layout));
    const std::string probe = entryFolder + "layout-probe/";
    const std::string probeSchema = keybindings + ".custom-keybinding:" + probe;
    const std::string fired = session_->file("layout-probe-fired");
    session_->setSetting(probeSchema, "name", "'Layout probe'");
    session_->setSetting(probeSchema, "command", "'touch " + fired + "'");
    session_->setSetting(probeSchema, "binding", "'<Control><Alt>z'");
    session_->setSetting(keybindings, "custom-keybindings", "['" + entryFolder + "vistel-area/', '" + probe + "']");
    ASSERT_TRUE(waitUntil([] { return grabbed({"<Control><Alt>z"}); }));
    EXPECT_TRUE(waitUntil(
        [&] {
          session_->tap({KEY_LEFTCTRL, KEY_LEFTALT, zKey});
          return waitUntil([&] { return fs::exists(fired); }, seconds(1));
        },
        seconds(20)))
        << "mutter does not type with the " << layout << " layout";
    withdrawKeybindings();
    for (const char *key : {"name", "command", "binding"}) {
      session_->resetSetting(probeSchema, key);
    }
    session_->markLog();

    ASSERT_NO_FATAL_FAILURE(startInstance());
    for (size_t at = 0; at < actions.size() && !portalShortcuts(); ++at) {
      EXPECT_EQ(session_->setting(entrySchema(actions.at(at)), "binding"), "'" + defaultKeys.at(at) + "'");
    }
    const QSize screen = session_->screen().size();

    // Capture Screen, Ctrl+Shift+3.
    session_->tap(ctrlShift(KEY_3));
    EXPECT_EQ(savedPicture(1).size(), screen) << instance_->stderrText();

    // Capture Area, Ctrl+Shift+4: the selection comes up and a drag saves the rectangle.
    session_->tap(ctrlShift(KEY_4));
    ASSERT_TRUE(overlayShown()) << instance_->stderrText();
    ASSERT_TRUE(overlayFollows({400, 400}));
    session_->drag({400, 400}, {600, 550});
    EXPECT_EQ(savedPicture(2).size(), QSize(200, 150)) << instance_->stderrText();
    ASSERT_TRUE(overlayGone());

    // Repeat Last Area, Ctrl+Shift+7: the same rectangle again.
    session_->tap(ctrlShift(KEY_7));
    EXPECT_EQ(savedPicture(3).size(), QSize(200, 150)) << instance_->stderrText();

    // Capture Window and Recognize Text / QR, Ctrl+Shift+5 and 6: their selections come up.
    for (const uint32_t key : {KEY_5, KEY_6}) {
      SCOPED_TRACE(key);
      session_->tap(ctrlShift(key));
      EXPECT_TRUE(overlayShown()) << instance_->stderrText();
      EXPECT_TRUE(overlayFollows({960, 600}));
      session_->tap({KEY_ESC});
      EXPECT_TRUE(overlayGone());
    }

    // Delayed Screenshot (3s), Ctrl+Shift+8.
    session_->tap(ctrlShift(KEY_8));
    EXPECT_EQ(savedPicture(4).size(), screen) << instance_->stderrText();
  }

  static inline const std::vector<std::string> defaultKeys{"<Control><Shift>4", "<Control><Shift>5",
                                                           "<Control><Shift>3", "<Control><Shift>6",
                                                           "<Control><Shift>7", "<Control><Shift>8"};
};

// GNOME is recognised for what it is, and each concern goes the way GNOME offers.
TEST_F(RealGnome, TheDesktopIsTakenForGnome) {
  const CommandResult said = vistel({"--about-desktop"});
  ASSERT_TRUE(said.ok()) << said.err;
  const std::string shortcuts = portalShortcuts() ? "global shortcuts portal" : "GNOME custom keybindings";
  EXPECT_NE(said.out.find("Wayland (GNOME); capture: screenshot portal; shortcuts: " + shortcuts +
                          "; windows: none; pointer: last seen over the selection; card and toast: notifications"),
            std::string::npos)
      << said.out;
}

// With the permission granted, the portal's picture is the screen as the shell shows it,
// and an area is cut from it exactly.
TEST_F(RealGnome, TheGrantedPortalGivesTheScreenAsTheShellShowsIt) {
  const QImage shown = session_->picture();
  const std::string screen = session_->file("screen.png");
  const CommandResult screenSaid = vistel({"capture", "screen", "--output", screen});
  ASSERT_EQ(screenSaid.exitCode, 0) << screenSaid.err;
  const QImage whole = loaded(screen);
  ASSERT_EQ(whole.size(), session_->screen().size());
  EXPECT_EQ(differences(belowTheTopBar(whole), belowTheTopBar(shown)), 0);

  const std::string area = session_->file("area.png");
  const CommandResult areaSaid = vistel({"capture", "area", "--rect", "400,400,200,150", "--output", area});
  ASSERT_EQ(areaSaid.exitCode, 0) << areaSaid.err;
  EXPECT_EQ(differences(loaded(area), shown.copy(400, 400, 200, 150)), 0);
}

// The user refuses at the shell's dialog, or the store holds a refusal: Vistel says the
// desktop refused, and writes nothing.
TEST_F(RealGnome, ARefusedScreenshotIsSaidAndNothingIsWritten) {
  session_->forgetScreenshotAnswer();
  const std::string asked = session_->file("asked.png");
  ChildProcess &capture = session_->start({program(), "capture", "screen", "--output", asked});
  // The shell asks, dimming the screen behind its dialog; Escape denies.
  ASSERT_TRUE(overlayShown()) << "no dialog asked: " << capture.stderrText();
  session_->tap({KEY_ESC});
  ASSERT_TRUE(capture.waitForExit(seconds(10)).has_value());
  EXPECT_EQ(capture.exitCode(), 1);
  EXPECT_NE(capture.stderrText().find("The desktop did not allow Vistel to take a screenshot."), std::string::npos)
      << capture.stderrText();
  EXPECT_FALSE(fs::exists(asked));
  EXPECT_TRUE(overlayGone());

  ASSERT_NO_FATAL_FAILURE(session_->storeScreenshotAnswer("no"));
  const std::string stored = session_->file("stored.png");
  const CommandResult said = vistel({"capture", "screen", "--output", stored});
  EXPECT_EQ(said.exitCode, 1);
  EXPECT_NE(said.err.find("The desktop did not allow Vistel to take a screenshot."), std::string::npos) << said.err;
  EXPECT_FALSE(fs::exists(stored));
}

// The first capture: the shell asks whether Vistel may take screenshots, and the user takes
// 7 seconds to allow it. Vistel waits for the answer, and the picture comes.
TEST_F(RealGnome, TheFirstCaptureWaitsForTheUserToAllowIt) {
  session_->forgetScreenshotAnswer();
  const std::string asked = session_->file("allowed.png");
  ChildProcess &capture = session_->start({program(), "capture", "screen", "--output", asked});
  ASSERT_TRUE(overlayShown()) << "no dialog asked: " << capture.stderrText();
  EXPECT_FALSE(capture.waitForExit(seconds(7)).has_value()) << capture.stderrText();
  // The dialog's keys: Tab moves from "Deny" to "Allow", Return presses it.
  session_->tap({KEY_TAB});
  session_->tap({KEY_ENTER});
  ASSERT_TRUE(capture.waitForExit(seconds(20)).has_value());
  EXPECT_EQ(capture.exitCode(), 0) << capture.stderrText();
  EXPECT_EQ(loaded(asked).size(), session_->screen().size());
  EXPECT_TRUE(overlayGone());
}

// The six default shortcuts as Vistel writes them into GNOME's custom keybindings, typed
// as keys on a US and a German layout: gsd-media-keys runs each one's command and its
// capture starts.
TEST_F(RealGnome, TheDefaultShortcutsFireOnAUsLayout) {
  typeTheDefaultShortcuts("us", KEY_Z);
}

TEST_F(RealGnome, TheDefaultShortcutsFireOnAGermanLayout) {
  // Z and Y trade places there.
  typeTheDefaultShortcuts("de", KEY_Y);
}

// The shortcuts hold at the next start of Vistel: GNOME keeps them (its custom keybindings,
// or what its portal's dialog added) and fires them without asking again.
TEST_F(RealGnome, TheShortcutsLastAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(startInstance());
  session_->tap(ctrlShift(KEY_3));
  EXPECT_EQ(savedPicture(1).size(), session_->screen().size()) << instance_->stderrText();
  ASSERT_TRUE(stopInstance());
  instance_ = &session_->start({program()});
  ASSERT_TRUE(waitUntil([&] { return listening() || !instance_->running(); }, seconds(60)));
  // Pressed until the new instance has bound them: no dialog asks again.
  EXPECT_TRUE(waitUntil(
      [&] {
        EXPECT_FALSE(addButton().has_value()) << "asked again";
        session_->tap(ctrlShift(KEY_3));
        return waitUntil([&] { return saved().size() >= 2; }, seconds(3));
      },
      seconds(40)))
      << instance_->stderrText();
  EXPECT_EQ(savedPicture(2).size(), session_->screen().size()) << instance_->stderrText();
}

// The area is cut from the picture the overlay froze at the trigger, pixel for pixel, though
// the desktop changed under the overlay: the portal is asked once, at the trigger. The
// overlay, which has the keyboard, puts the area on the clipboard.
TEST_F(RealGnome, TheSelectionIsCutExactlyFromTheFrozenPictureAndCopied) {
  ASSERT_NO_FATAL_FAILURE(startInstance());
  ASSERT_TRUE(waitUntil([] { return !banner(session_->picture()); }));
  const QImage shown = session_->picture();
  const QRect area(400, 400, 200, 150);
  session_->tap(ctrlShift(KEY_4));
  ASSERT_TRUE(overlayShown()) << instance_->stderrText();
  EXPECT_EQ(session_->logged(QStringLiteral("Screenshot")).size(), 1U);
  // Another background under the overlay.
  const std::string changed = session_->file("changed-background.png");
  ASSERT_TRUE(background(44).save(QString::fromStdString(changed)));
  session_->setSetting("org.gnome.desktop.background", "picture-uri", "'file://" + changed + "'");
  ASSERT_TRUE(overlayFollows(area.topLeft()));
  session_->drag(area.topLeft(), area.topLeft() + QPoint(area.width(), area.height()));
  const QImage cut = savedPicture(1);
  EXPECT_EQ(differences(cut, shown.copy(area)), 0);
  ASSERT_TRUE(overlayGone());
  EXPECT_TRUE(waitUntil([&] { return differences(session_->picture().copy(area), background(44).copy(area)) == 0; }))
      << "the desktop shows the other background";
  EXPECT_EQ(session_->logged(QStringLiteral("Screenshot")).size(), 1U) << "one picture for the whole selection";
  EXPECT_EQ(differences(pasted(), cut), 0);
  session_->setSetting("org.gnome.desktop.background", "picture-uri",
                       "'file://" + session_->file("background.png") + "'");
}

// GNOME tells no program where its windows are: the window shortcut says so and selects an
// area instead.
TEST_F(RealGnome, TheWindowShortcutSelectsAnAreaInstead) {
  ASSERT_NO_FATAL_FAILURE(startInstance());
  session_->tap(ctrlShift(KEY_5));
  const std::optional<QJsonObject> toast =
      notified(QStringLiteral("This desktop does not tell where its windows are: select an area instead"));
  ASSERT_TRUE(toast) << instance_->stderrText();
  EXPECT_EQ((*toast)["hints"].toObject()["transient"].toArray(), (QJsonArray{"b", true}));
  ASSERT_TRUE(overlayShown()) << instance_->stderrText();
  ASSERT_TRUE(overlayFollows({500, 450}));
  session_->drag({500, 450}, {820, 690});
  EXPECT_EQ(savedPicture(1).size(), QSize(320, 240)) << instance_->stderrText();
  EXPECT_TRUE(overlayGone());
}

// A capture from a shortcut, while no window of Vistel's has the keyboard, is on the
// clipboard as the card says.
TEST_F(RealGnome, ACaptureFromAShortcutIsOnTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(startInstance());
  session_->tap(ctrlShift(KEY_3));
  const QImage capture = savedPicture(1);
  ASSERT_FALSE(capture.isNull()) << instance_->stderrText();
  ASSERT_TRUE(notified(QStringLiteral("1920 × 1080 · copied · saved"))) << instance_->stderrText();
  QImage clipboard;
  EXPECT_TRUE(waitUntil([&] { return differences(clipboard = pasted(), capture) == 0; }, seconds(10)))
      << "the clipboard holds " << clipboard.width() << " × " << clipboard.height();
}

// The card is the shell's notification, with the capture's thumbnail and the card's actions;
// the user acts on its banner with the pointer: Copy copies, Move to Trash trashes, and each
// confirmation is a transient notification.
TEST_F(RealGnome, TheCardIsTheShellsNotificationAndItsButtonsAct) {
  ASSERT_NO_FATAL_FAILURE(startInstance());
  const QString caption = QStringLiteral("1920 × 1080 · copied · saved");

  const CommandResult first = vistel({"screen"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::optional<QJsonObject> card = notified(caption);
  ASSERT_TRUE(card) << instance_->stderrText();
  EXPECT_EQ((*card)["actions"].toArray(),
            (QJsonArray{"default", "Open", "copy", "Copy", "reveal", "Show in Folder", "trash", "Move to Trash"}));
  EXPECT_EQ((*card)["expire_timeout"].toInt(), 8000);
  const QJsonObject hints = (*card)["hints"].toObject();
  EXPECT_EQ(hints["desktop-entry"].toArray(), (QJsonArray{"s", "app.vistel.Vistel"}));
  const QJsonObject thumbnail = hints["image-data"].toArray().at(1).toObject();
  EXPECT_EQ(thumbnail["width"].toInt(), 240);
  EXPECT_EQ(thumbnail["height"].toInt(), 135);
  const QImage capture = savedPicture(1);

  // The shell shows the thumbnail in its banner: the desktop's blue, small, at its left.
  const std::optional<QRect> expanded = expandedBanner();
  ASSERT_TRUE(expanded) << "no banner of the card expanded";
  const QImage picture = session_->picture();
  int blue = 0;
  for (int y = expanded->top(); y < expanded->top() + 70; ++y) {
    for (int x = expanded->left(); x < expanded->left() + 70; ++x) {
      blue += near(picture.pixel(x, y), desktopColour, 6) ? 1 : 0;
    }
  }
  EXPECT_GT(blue, 100) << "no thumbnail in the banner";

  // The buttons share the banner's bottom row: Copy, Show in Folder, Move to Trash.
  const auto button = [](const QRect &shown, int index) {
    return QPoint(shown.left() + shown.width() * (2 * index + 1) / 6, shown.bottom() - 20);
  };
  session_->click(button(*expanded, 0));
  const int id = (*card)["id"].toInt();
  EXPECT_TRUE(signalled(QStringLiteral("ActionInvoked"), id, QStringLiteral("action"), QStringLiteral("copy")));
  EXPECT_TRUE(signalled(QStringLiteral("NotificationClosed"), id, QStringLiteral("reason"), 2));
  const std::optional<QJsonObject> copied = notified(QStringLiteral("Copied to clipboard"));
  ASSERT_TRUE(copied) << instance_->stderrText();
  EXPECT_EQ((*copied)["hints"].toObject()["transient"].toArray(), (QJsonArray{"b", true}));
  QImage clipboard;
  EXPECT_TRUE(waitUntil([&] { return differences(clipboard = pasted(), capture) == 0; }, seconds(10)))
      << "the clipboard holds " << clipboard.width() << " × " << clipboard.height();
  // Its banner goes before the next card's comes.
  EXPECT_TRUE(closed((*copied)["id"].toInt()));

  session_->move({960, 900});
  session_->markLog();
  const CommandResult second = vistel({"screen"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const std::optional<QJsonObject> next = notified(caption);
  ASSERT_TRUE(next) << instance_->stderrText();
  ASSERT_TRUE(waitUntil([] { return saved().size() == 2; }));
  const fs::path trashed = saved().back();
  const std::optional<QRect> again = expandedBanner();
  ASSERT_TRUE(again) << "no banner of the second card expanded";
  session_->click(button(*again, 2));
  EXPECT_TRUE(signalled(QStringLiteral("ActionInvoked"), (*next)["id"].toInt(), QStringLiteral("action"),
                        QStringLiteral("trash")));
  EXPECT_TRUE(waitUntil([&] { return !fs::exists(trashed); })) << "the capture left its folder";
  EXPECT_TRUE(fs::exists(session_->dataHome() + "/Trash/files/" + trashed.filename().string()));
  const std::optional<QJsonObject> toast = notified(QStringLiteral("Moved to Trash"));
  ASSERT_TRUE(toast) << instance_->stderrText();
  EXPECT_EQ((*toast)["hints"].toObject()["transient"].toArray(), (QJsonArray{"b", true}));
  EXPECT_EQ((*toast)["app_icon"].toString(), "user-trash");
}

} // namespace
