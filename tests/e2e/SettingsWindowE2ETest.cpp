// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings window on a real X server: recording a shortcut from a row with keys
// typed through XTest stores the swap and moves the global registration.
#include "XSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Drives the probe's settings window with real pointer and key events and checks the outcome from
// three sides: the lines the probe prints, the preferences file and whether the key combination is
// held by another client. The helpers re-read their source on each call. Order matters in the
// test: it waits until the old shortcut is let go before typing the new one, and until the new one
// is held before expecting it to trigger.
constexpr uint16_t ctrlShift = XSession::Control | XSession::Shift;

// Where the probe says the action's shortcut button is.
std::optional<std::pair<int, int>> buttonOf(const ChildProcess &probe, const std::string &action) {
  const std::string out = probe.stdoutText();
  // The last report wins, so a button that has moved since an earlier line is still found where it
  // is now.
  const size_t at = out.rfind("button " + action + " ");
  if (at == std::string::npos) {
    return std::nullopt;
  }
  // Skips "button " (7 characters), the action and the space after it: for "area" the numbers
  // start 12 characters in.
  std::istringstream line(out.substr(at + 8 + action.size()));
  int x = 0;
  int y = 0;
  line >> x >> y;
  return std::pair{x, y};
}

// The stored key code of an action, or -1.
int storedKeyCode(const XSession &session, const char *action) {
  // The hotkeys value is itself JSON kept in a string, hence the second parse. Text that does not
  // parse or a missing key gives an empty object at each step, so the result falls through to -1
  // and the caller can keep polling.
  const QJsonObject preferences =
      QJsonDocument::fromJson(QByteArray::fromStdString(readFile(session.configHome() + "/vistel/preferences.json")))
          .object();
  const QJsonObject table =
      QJsonDocument::fromJson(preferences.value(QStringLiteral("hotkeys")).toString().toUtf8()).object();
  return table.value(QString::fromLatin1(action)).toObject().value(QStringLiteral("keyCode")).toInt(-1);
}

TEST(SettingsWindowE2ETest, RecordingCtrlShift5OnTheAreaRowSwapsAndRegistersIt) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  ChildProcess &probe = session.start({XSession::binary("probe_settings")});
  ASSERT_TRUE(probe.waitForOutput("button area ")) << probe.stderrText();
  ASSERT_TRUE(session.keyHeldElsewhere(XK_4, ctrlShift));
  const auto area = buttonOf(probe, "area");
  ASSERT_TRUE(area);

  ASSERT_TRUE(session.mouseMove(area->first, area->second));
  ASSERT_TRUE(session.click());
  ASSERT_TRUE(probe.waitForOutput("recording area")) << probe.stdoutText();
  EXPECT_TRUE(waitUntil([&] { return !session.keyHeldElsewhere(XK_4, ctrlShift); }))
      << "the shortcuts are released while recording";

  ASSERT_TRUE(session.key("ctrl+shift+5"));
  ASSERT_TRUE(probe.waitForOutput("idle")) << probe.stdoutText() << probe.stderrText();
  // Both codes must hold in the same poll, so a state with just one of the two rows changed does
  // not pass.
  EXPECT_TRUE(waitUntil([&] { return storedKeyCode(session, "area") == 23 && storedKeyCode(session, "window") == 21; }))
      << readFile(session.configHome() + "/vistel/preferences.json");
  EXPECT_EQ(occurrences(probe.stdoutText(), "trigger "), 0U) << "no capture started while recording";

  // Keys typed before the registration is back would reach no shortcut, and the trigger below
  // would never be printed.
  ASSERT_TRUE(waitUntil([&] { return session.keyHeldElsewhere(XK_5, ctrlShift); }));
  ASSERT_TRUE(session.key("ctrl+shift+5"));
  EXPECT_TRUE(probe.waitForOutput("trigger area")) << probe.stdoutText();
  ASSERT_TRUE(session.key("ctrl+shift+4"));
  EXPECT_TRUE(probe.waitForOutput("trigger window")) << probe.stdoutText();
}

} // namespace
