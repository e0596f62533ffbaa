// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/DesktopSessionChoice.h"

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

using S = DesktopSession;

// A desktop as the choice sees it: its environment and what it offers.
struct Desk {
  // A name missing from this map reads as a null QString in the test, so an unset variable needs
  // no entry.
  std::map<std::string, QString> environment;
  // These names must match the strings handed to probe() in the test. A misspelled one raises no
  // error and simply counts as not offered.
  std::set<std::string> offered;
};

// One row gives the inputs of a single decideDesktopSession() call, the whole session it must
// return and the probes it must leave alone.
struct DecisionCase { // NOLINT(clang-analyzer-optin.performance.Padding): read as a table
  // The title also becomes the test's name once its punctuation is replaced by underscores, so two
  // titles that differ only in punctuation would clash.
  const char *title;
  SessionKind display;
  Desk desk;
  SessionScope scope;
  S expected;
  // Questions that must not be asked, because an earlier answer settled the concern.
  std::set<std::string> unasked;
};

// Builds the full expectation for a Wayland row. It leaves typedTriggers and logoKey at their
// defaults, which plasma() then changes for KDE rows.
S wayland(const char *desktop, S::Capture capture, S::Shortcuts shortcuts, const char *compositor, S::Windows windows,
          S::PointerPlace pointer, S::Feedback feedback, QStringList warnings = {}) {
  S session;
  session.display = S::Display::wayland;
  session.desktop = QString::fromLatin1(desktop);
  session.capture = capture;
  session.shortcuts = shortcuts;
  session.compositor = QString::fromLatin1(compositor);
  session.windows = windows;
  session.pointer = pointer;
  session.feedback = feedback;
  session.warnings = std::move(warnings);
  return session;
}

// KDE Plasma: it matches shortcuts by the characters their keys type, and calls the logo key Meta.
S plasma(S session) {
  // The session came in by value, so plasma() can wrap a wayland() call directly and return the
  // altered copy.
  session.typedTriggers = true;
  session.logoKey = LogoKeyName::meta;
  return session;
}

// Sets nothing but the desktop name: all else an X11 row expects is what a default DesktopSession
// holds. Changing a default in that struct therefore changes these expectations too.
S x11(const char *desktop) {
  S session;
  session.desktop = QString::fromLatin1(desktop);
  return session;
}

// Shared by several rows. It is const, so rows that add an override copy it first.
const std::map<std::string, QString> sway{{"XDG_CURRENT_DESKTOP", "sway"}, {"SWAYSOCK", "/run/sway-ipc.sock"}};
const std::set<std::string> wlroots{"screencopy", "layerShell"};

// Stays below sway and wlroots, because objects at namespace scope in one file are initialised in
// the order they are defined and the rows copy from both. A row with an empty last field still
// checks that no probe is asked twice.
const DecisionCase cases[] = {
    {"X11 asks nothing",
     SessionKind::x11,
     {{{"XDG_CURRENT_DESKTOP", "openbox"}}, {"screencopy", "kwinScreenShot"}},
     SessionScope::tray,
     x11("openbox"),
     {"screencopy", "kwinScreenShot", "layerShell", "notificationServer"}},
    {"Plasma on X11 calls the logo key Meta",
     SessionKind::x11,
     {{{"XDG_CURRENT_DESKTOP", "KDE"}}, {}},
     SessionScope::tray,
     [] {
       // Runs at once to yield the expected value. Unlike plasma(), it leaves typedTriggers at its
       // default, since on X11 only the name of the logo key is expected to differ.
       S session = x11("KDE");
       session.logoKey = LogoKeyName::meta;
       return session;
     }(),
     {}},
    {"sway",
     SessionKind::wayland,
     {sway, wlroots},
     SessionScope::tray,
     wayland("sway", S::Capture::screencopy, S::Shortcuts::compositorLines, "sway", S::Windows::sway,
             S::PointerPlace::swayFocusedOutput, S::Feedback::layerSurfaces),
     {"kwinScreenShot", "screenshotPortal", "kwinScripting", "notificationServer"}},
    {"a one-shot capture on sway asks only for the capture",
     SessionKind::wayland,
     {sway, wlroots},
     SessionScope::oneShotCapture,
     wayland("sway", S::Capture::screencopy, S::Shortcuts::compositorLines, "", S::Windows::none,
             S::PointerPlace::swayFocusedOutput, S::Feedback::windows),
     {"kglobalaccel", "shortcutsPortal", "gnomeKeybindings", "kwinScripting", "layerShell", "notificationServer"}},
    {"Hyprland with the shortcuts portal",
     SessionKind::wayland,
     {{{"XDG_CURRENT_DESKTOP", "Hyprland"}, {"HYPRLAND_INSTANCE_SIGNATURE", "v0_1"}},
      {"screencopy", "layerShell", "shortcutsPortal"}},
     SessionScope::tray,
     wayland("Hyprland", S::Capture::screencopy, S::Shortcuts::portal, "", S::Windows::hyprland,
             S::PointerPlace::hyprlandCursor, S::Feedback::layerSurfaces),
     {}},
    {"river binds in its configuration",
     SessionKind::wayland,
     {{{"XDG_CURRENT_DESKTOP", "river"}}, wlroots},
     SessionScope::tray,
     wayland("river", S::Capture::screencopy, S::Shortcuts::compositorLines, "river", S::Windows::none,
             S::PointerPlace::lastSeen, S::Feedback::layerSurfaces),
     {}},
    {"Plasma 5 binds through kglobalaccel before its portal",
     SessionKind::wayland,
     {{{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_SESSION_VERSION", "5"}},
      {"kwinScreenShot", "screenshotPortal", "kglobalaccel", "shortcutsPortal", "kwinScripting", "layerShell"}},
     SessionScope::tray,
     plasma(wayland("KDE", S::Capture::kwin, S::Shortcuts::kglobalaccel, "", S::Windows::kwinScript,
                    S::PointerPlace::lastSeen, S::Feedback::layerSurfaces)),
     {"screenshotPortal", "shortcutsPortal"}},
    {"Plasma 6 binds through kglobalaccel, one component for every start",
     SessionKind::wayland,
     {{{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_SESSION_VERSION", "6"}},
      {"kwinScreenShot", "kglobalaccel", "shortcutsPortal", "kwinScripting", "layerShell"}},
     SessionScope::tray,
     plasma(wayland("KDE", S::Capture::kwin, S::Shortcuts::kglobalaccel, "", S::Windows::kwinScript,
                    S::PointerPlace::lastSeen, S::Feedback::layerSurfaces)),
     {"shortcutsPortal"}},
    {"Plasma without kglobalaccel binds through its portal",
     SessionKind::wayland,
     {{{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_SESSION_VERSION", "6"}},
      {"kwinScreenShot", "shortcutsPortal", "kwinScripting", "layerShell"}},
     SessionScope::tray,
     plasma(wayland("KDE", S::Capture::kwin, S::Shortcuts::portal, "", S::Windows::kwinScript,
                    S::PointerPlace::lastSeen, S::Feedback::layerSurfaces)),
     {}},
    {"GNOME 43",
     SessionKind::wayland,
     {{{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, {"screenshotPortal", "gnomeKeybindings", "notificationServer"}},
     SessionScope::tray,
     wayland("ubuntu:GNOME", S::Capture::portal, S::Shortcuts::gnomeKeybindings, "", S::Windows::none,
             S::PointerPlace::lastSeen, S::Feedback::notifications),
     {}},
    {"a desktop with nothing: no capture, no shortcuts, windows for the card",
     SessionKind::wayland,
     {{{"XDG_CURRENT_DESKTOP", "weston"}}, {}},
     SessionScope::tray,
     wayland("weston", S::Capture::none, S::Shortcuts::compositorLines, "", S::Windows::none, S::PointerPlace::lastSeen,
             S::Feedback::windows),
     {}},
    {"overrides pick the way without asking",
     SessionKind::wayland,
     {[] {
        // The copy keeps the sway variables, so shortcuts, windows and pointer are still expected
        // to come out as on plain sway.
        auto environment = sway;
        // The blanks and the capital are deliberate input: " Portal " must still be read as
        // portal. The desk does not offer screenshotPortal, and the row forbids asking for it, so
        // the override alone decides the capture.
        environment["VISTEL_WAYLAND_CAPTURE"] = " Portal ";
        // Here notificationServer is offered and missing from the unasked set, so the decision may
        // check it, while layerShell must stay unasked.
        environment["VISTEL_WAYLAND_FEEDBACK"] = "notifications";
        return environment;
      }(),
      {"screencopy", "layerShell", "notificationServer"}},
     SessionScope::tray,
     wayland("sway", S::Capture::portal, S::Shortcuts::compositorLines, "sway", S::Windows::sway,
             S::PointerPlace::swayFocusedOutput, S::Feedback::notifications),
     {"screencopy", "screenshotPortal", "layerShell"}},
    {"panels where notifications are asked for but none answer",
     SessionKind::wayland,
     {[] {
        auto environment = sway;
        // wlroots holds no notificationServer, so this override cannot be met and the expected
        // feedback falls back to layer surfaces, without a warning.
        environment["VISTEL_WAYLAND_FEEDBACK"] = "notifications";
        return environment;
      }(),
      wlroots},
     SessionScope::tray,
     wayland("sway", S::Capture::screencopy, S::Shortcuts::compositorLines, "sway", S::Windows::sway,
             S::PointerPlace::swayFocusedOutput, S::Feedback::layerSurfaces),
     {}},
    {"overrides that name nothing are said and ignored",
     SessionKind::wayland,
     {[] {
        auto environment = sway;
        // Neither value is among those the warnings list, so the expected session equals the plain
        // sway row apart from its two warnings, capture first and feedback second.
        environment["VISTEL_WAYLAND_CAPTURE"] = "grim";
        environment["VISTEL_WAYLAND_FEEDBACK"] = "bubbles";
        return environment;
      }(),
      wlroots},
     SessionScope::tray,
     wayland("sway", S::Capture::screencopy, S::Shortcuts::compositorLines, "sway", S::Windows::sway,
             S::PointerPlace::swayFocusedOutput, S::Feedback::layerSurfaces,
             {"VISTEL_WAYLAND_CAPTURE is \"grim\"; it takes screencopy, kwin or portal, so the session decides",
              "VISTEL_WAYLAND_FEEDBACK is \"bubbles\"; it takes panels or notifications, so the session decides"}),
     {}},
};

class DesktopSessionTest : public ::testing::TestWithParam<DecisionCase> {};

// Turns the row's desk into counting probes, makes the decision once, then checks both the result
// and which questions were asked on the way.
TEST_P(DesktopSessionTest, EnvironmentAndProbesDecideEveryConcernOnce) {
  const DecisionCase &c = GetParam();
  // A name gets an entry here only when its probe is called, so the loop at the end visits just
  // the probes that were asked.
  std::map<std::string, int> asked;
  // Makes one callable per probe name. The inner lambda copies the name pointer, because the outer
  // parameter is gone by the time the probe is called, but refers to asked and c, which outlive
  // the decision.
  const auto probe = [&](const char *name) {
    return [&asked, &c, name] {
      ++asked[name];
      return c.desk.offered.count(name) > 0;
    };
  };
  DesktopProbes probes;
  // Reads of the environment are not counted, so the decision may look up a variable as often as
  // it likes.
  probes.variable = [&](const char *name) {
    const auto found = c.desk.environment.find(name);
    return found != c.desk.environment.end() ? found->second : QString();
  };
  probes.screencopy = probe("screencopy");
  probes.kwinScreenShot = probe("kwinScreenShot");
  probes.screenshotPortal = probe("screenshotPortal");
  probes.kglobalaccel = probe("kglobalaccel");
  probes.shortcutsPortal = probe("shortcutsPortal");
  probes.gnomeKeybindings = probe("gnomeKeybindings");
  probes.kwinScripting = probe("kwinScripting");
  probes.layerShell = probe("layerShell");
  probes.notificationServer = probe("notificationServer");

  // The empty second member is the display choice's own warning. The last test passes a real one
  // there.
  const S decided = decideDesktopSession({c.display, {}}, probes, c.scope);
  // On failure both sessions are printed as their describe() lines, followed by the warnings that
  // were actually given.
  EXPECT_EQ(decided, c.expected) << qPrintable(decided.describe()) << "\nexpected\n"
                                 << qPrintable(c.expected.describe()) << "\n"
                                 << qPrintable(decided.warnings.join('\n'));
  // A probe that was not asked passes unnoticed, so a row can forbid a question but cannot demand
  // one.
  for (const auto &[name, times] : asked) {
    EXPECT_EQ(times, 1) << name << " asked more than once";
    EXPECT_EQ(c.unasked.count(name), 0U) << name << " asked, though settled before";
  }
}

// GoogleTest accepts only letters, digits and underscores in these names, hence the rewriting of
// the titles.
INSTANTIATE_TEST_SUITE_P(Desktops, DesktopSessionTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<DecisionCase> &row) {
                           std::string name;
                           for (const char ch : std::string(row.param.title)) {
                             // The cast matters because std::isalnum is undefined for negative
                             // char values. As an example, "GNOME 43" becomes "GNOME_43".
                             name += std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
                           }
                           return name;
                         });

// Compares the exact wording, so a changed phrase in describe() has to be changed here as well.
TEST(DesktopSessionTest, TheLineForABugReportNamesEveryConcern) {
  const S onSway = wayland("sway", S::Capture::screencopy, S::Shortcuts::compositorLines, "sway", S::Windows::sway,
                           S::PointerPlace::swayFocusedOutput, S::Feedback::layerSurfaces);
  EXPECT_EQ(onSway.describe(), "Wayland (sway); capture: wlr-screencopy; shortcuts: sway configuration lines; windows: "
                               "sway IPC; pointer: sway's focused output; card and toast: layer surfaces");
  // The empty desktop name leaves no parentheses after "X11", and the rest of the line describes
  // the struct's defaults.
  EXPECT_EQ(x11("").describe(), "X11; capture: X11 (MIT-SHM); shortcuts: X11 key grabs; windows: EWMH; pointer: X11; "
                                "card and toast: windows");
  // The display choice's own warning is kept with the others.
  DesktopProbes quiet;
  // Sets the variable lookup and no other probe, as an X11 decision is expected to get by without
  // them.
  quiet.variable = [](const char *) { return QString(); };
  EXPECT_EQ(decideDesktopSession({SessionKind::x11, "VISTEL_PLATFORM is \"mir\""}, quiet, SessionScope::tray).warnings,
            QStringList{"VISTEL_PLATFORM is \"mir\""});
}

} // namespace
