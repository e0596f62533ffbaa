// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/SessionKind.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

struct SessionCase {
  const char *title;
  std::map<std::string, QString> environment;
  SessionKind expected;
  bool warns;
};

class SessionKindTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionKindTest, PicksTheAdaptersOfTheSession) {
  const SessionCase &c = GetParam();
  const SessionChoice choice = chooseSession([&](const char *name) {
    const auto found = c.environment.find(name);
    return found != c.environment.end() ? found->second : QString();
  });
  EXPECT_EQ(choice.kind, c.expected) << c.title;
  EXPECT_EQ(!choice.warning.isEmpty(), c.warns) << c.title << ": " << choice.warning.toStdString();
}

using Env = std::map<std::string, QString>;
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionKindTest,
    ::testing::Values(
        SessionCase{"nothing set", Env{}, SessionKind::x11, false},
        SessionCase{"an X session", Env{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, SessionKind::x11, false},
        SessionCase{"a Wayland session", Env{{"XDG_SESSION_TYPE", "wayland"}}, SessionKind::wayland, false},
        SessionCase{"a compositor started from a console",
                    Env{{"XDG_SESSION_TYPE", "tty"}, {"WAYLAND_DISPLAY", "wayland-1"}}, SessionKind::wayland, false},
        SessionCase{"a nested compositor inside an X session",
                    Env{{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "wayland-1"}}, SessionKind::x11, false},
        SessionCase{"X11 forced on Wayland", Env{{"VISTEL_PLATFORM", "x11"}, {"WAYLAND_DISPLAY", "wayland-0"}},
                    SessionKind::x11, false},
        SessionCase{"Wayland forced, any case", Env{{"VISTEL_PLATFORM", " Wayland "}, {"XDG_SESSION_TYPE", "x11"}},
                    SessionKind::wayland, false},
        SessionCase{"an unknown override: the session decides, with a warning",
                    Env{{"VISTEL_PLATFORM", "mir"}, {"WAYLAND_DISPLAY", "wayland-0"}}, SessionKind::wayland, true}));

} // namespace
