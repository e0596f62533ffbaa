// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real vistel binary on a private X server: it starts, loads the preferences,
// holds the stored shortcuts, reports the ones it could not get and ends cleanly.
#include "XSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <X11/keysym.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs the built program in a fresh private session per test and judges it from outside, by the
// keys it holds, the files it leaves, its stderr text and its exit code. Whatever a test plants,
// be it a rival key grab or a preferences file, has to be in place before startService launches
// the program. Checks on its state follow waitUntilReady, since nothing can be relied on before
// that.
constexpr uint16_t ctrlShift = XSession::Control | XSession::Shift;

std::string preferencesPath(const XSession &session) {
  return session.configHome() + "/vistel/preferences.json";
}

// Startup is over once the last of the six shortcuts is held.
bool holdsShortcuts(XSession &session) {
  return waitUntil(
      [&] { return session.keyHeldElsewhere(XK_8, ctrlShift) && session.keyHeldElsewhere(XK_4, ctrlShift); });
}

class AppLifecycleTest : public ::testing::TestWithParam<int> {};

TEST_P(AppLifecycleTest, StartsHoldsTheShortcutsAndEndsWithZeroOnSignal) {
  XSession session;
  ChildProcess &vistel = session.startService({XSession::binary("vistel")});
  ASSERT_TRUE(session.waitUntilReady(vistel)) << vistel.stderrText();
  EXPECT_TRUE(holdsShortcuts(session));

  // A missing or broken file parses to a null document with an empty object, so the check below
  // fails rather than crashes.
  const QJsonDocument stored = QJsonDocument::fromJson(QByteArray::fromStdString(readFile(preferencesPath(session))));
  EXPECT_TRUE(stored.object().contains(QStringLiteral("hotkeys")));

  vistel.signal(GetParam());
  // Zero shows the signal was handled: death by its default action would give 128 + 15 = 143 for
  // SIGTERM or 130 for SIGINT. A timeout gives no value, which also differs from 0.
  EXPECT_EQ(vistel.waitForExit(std::chrono::seconds(20)), 0);
  EXPECT_FALSE(session.keyHeldElsewhere(XK_4, ctrlShift));
}

INSTANTIATE_TEST_SUITE_P(Signals, AppLifecycleTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int> &param) {
                           return std::string(param.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

TEST(AppStartupTest, LogsTheShortcutsHeldByAnotherProgram) {
  XSession session;
  // The X server grants a key combination to one client at a time, so this grab must precede the
  // start of vistel.
  ASSERT_TRUE(session.grabKey(XK_5, ctrlShift));
  ChildProcess &vistel = session.startService({XSession::binary("vistel")});
  ASSERT_TRUE(session.waitUntilReady(vistel)) << vistel.stderrText();
  EXPECT_TRUE(session.keyHeldElsewhere(XK_4, ctrlShift));
  const std::string log = vistel.stderrText();
  const std::string line = log.substr(log.find("Shortcuts not available"));
  EXPECT_EQ(line.substr(0, line.find('\n')), "Shortcuts not available (held by another program): window");
}

TEST(AppStartupTest, KeepsADamagedPreferencesFileAsideWithOneWarning) {
  XSession session;
  const std::string damaged = R"({"saveToDisk": false, "hotkeys": )";
  std::filesystem::create_directories(session.configHome() + "/vistel");
  // The temporary stream closes at the end of this statement, so the text is on disk before vistel
  // starts.
  std::ofstream(preferencesPath(session)) << damaged;

  ChildProcess &vistel = session.startService({XSession::binary("vistel")});
  ASSERT_TRUE(session.waitUntilReady(vistel)) << vistel.stderrText();
  EXPECT_TRUE(holdsShortcuts(session));

  EXPECT_EQ(readFile(preferencesPath(session) + ".bad"), damaged);
  const QJsonDocument fresh = QJsonDocument::fromJson(QByteArray::fromStdString(readFile(preferencesPath(session))));
  EXPECT_TRUE(fresh.object().contains(QStringLiteral("hotkeys"))) << readFile(preferencesPath(session));
  // The name would also match inside "preferences.json.bad", so stderr may mention either file
  // just once in total.
  EXPECT_EQ(occurrences(vistel.stderrText(), "preferences.json"), 1U) << vistel.stderrText();
  EXPECT_EQ(occurrences(vistel.stderrText(), "damaged"), 1U) << vistel.stderrText();

  vistel.signal(SIGTERM);
  EXPECT_EQ(vistel.waitForExit(std::chrono::seconds(20)), 0);
}

} // namespace
