// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/KeyBindingText.h"
#include "platform/KeyCodes.h"

#include "QtPrinters.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using KeyBindingText::Compositor;
// Short names for the stored modifier bits. The expected texts show the mapping: option is written
// as Alt or Mod1, and command as LOGO, Super or Mod4, depending on the desktop.
constexpr uint32_t ctrl = ShortcutModifiers::control;
constexpr uint32_t shift = ShortcutModifiers::shift;
constexpr uint32_t alt = ShortcutModifiers::option;
constexpr uint32_t super = ShortcutModifiers::command;

// One stored shortcut with the exact text expected for each of the five targets. The portal text
// also serves as the label in failure messages.
struct Case {
  uint32_t keyCode;
  uint32_t modifiers;
  const char *portal;
  const char *gtk;
  const char *sway;
  const char *hyprland;
  const char *river;
};

// Each desktop's spelling of the same stored shortcut, the keys with odd names included:
// punctuation goes by its keysym name, Page Up is Prior, the keypad's keys have KP_ names.
TEST(KeyBindingText, WritesEachStoredShortcutInEveryDesktopsForm) {
  const Case cases[] = {
      {KeyCodes::digit4, ctrl | shift, "CTRL+SHIFT+4", "<Control><Shift>4",
       "bindcode Ctrl+Shift+13 exec /usr/bin/vistel area", "bind = CTRL SHIFT, 4, exec, /usr/bin/vistel area",
       "riverctl map normal Control+Shift 4 spawn '/usr/bin/vistel area'"},
      // sway binds a digit by its key: a French layout types digits only with Shift.
      {29, super, "LOGO+0", "<Super>0", "bindcode Mod4+19 exec /usr/bin/vistel area",
       "bind = SUPER, 0, exec, /usr/bin/vistel area", "riverctl map normal Super 0 spawn '/usr/bin/vistel area'"},
      {KeyCodes::f5, 0, "F5", "F5", "bindsym F5 exec /usr/bin/vistel area", "bind = , F5, exec, /usr/bin/vistel area",
       "riverctl map normal None F5 spawn '/usr/bin/vistel area'"},
      {33, alt | super, "ALT+LOGO+bracketleft", "<Alt><Super>bracketleft",
       "bindsym Mod1+Mod4+bracketleft exec /usr/bin/vistel area",
       "bind = ALT SUPER, bracketleft, exec, /usr/bin/vistel area",
       "riverctl map normal Alt+Super bracketleft spawn '/usr/bin/vistel area'"},
      {KeyCodes::pageUp, ctrl, "CTRL+Prior", "<Control>Prior", "bindsym Ctrl+Prior exec /usr/bin/vistel area",
       "bind = CTRL, Prior, exec, /usr/bin/vistel area",
       "riverctl map normal Control Prior spawn '/usr/bin/vistel area'"},
      {KeyCodes::keypadEnter, ctrl | alt | shift | super, "CTRL+ALT+SHIFT+LOGO+KP_Enter",
       "<Control><Alt><Shift><Super>KP_Enter", "bindsym Ctrl+Mod1+Shift+Mod4+KP_Enter exec /usr/bin/vistel area",
       "bind = CTRL ALT SHIFT SUPER, KP_Enter, exec, /usr/bin/vistel area",
       "riverctl map normal Control+Alt+Shift+Super KP_Enter spawn '/usr/bin/vistel area'"},
      {KeyCodes::space, super, "LOGO+space", "<Super>space", "bindsym Mod4+space exec /usr/bin/vistel area",
       "bind = SUPER, space, exec, /usr/bin/vistel area",
       "riverctl map normal Super space spawn '/usr/bin/vistel area'"},
      {39, ctrl, "CTRL+apostrophe", "<Control>apostrophe", "bindsym Ctrl+apostrophe exec /usr/bin/vistel area",
       "bind = CTRL, apostrophe, exec, /usr/bin/vistel area",
       "riverctl map normal Control apostrophe spawn '/usr/bin/vistel area'"},
      {74, 0, "XF86AudioMute", "XF86AudioMute", "bindsym XF86AudioMute exec /usr/bin/vistel area",
       "bind = , XF86AudioMute, exec, /usr/bin/vistel area",
       "riverctl map normal None XF86AudioMute spawn '/usr/bin/vistel area'"},
  };
  const QStringList command{QStringLiteral("/usr/bin/vistel"), QStringLiteral("area")};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.portal);
    EXPECT_EQ(KeyBindingText::portalTrigger(c.keyCode, c.modifiers), QString::fromLatin1(c.portal));
    EXPECT_EQ(KeyBindingText::gtkAccelerator(c.keyCode, c.modifiers), QString::fromLatin1(c.gtk));
    EXPECT_EQ(KeyBindingText::configLine(Compositor::sway, c.keyCode, c.modifiers, command),
              QString::fromLatin1(c.sway));
    EXPECT_EQ(KeyBindingText::configLine(Compositor::hyprland, c.keyCode, c.modifiers, command),
              QString::fromLatin1(c.hyprland));
    EXPECT_EQ(KeyBindingText::configLine(Compositor::river, c.keyCode, c.modifiers, command),
              QString::fromLatin1(c.river));
  }
}

// kglobalaccel's keys are Qt's key codes: the character's upper case, the named keys, and
// the keypad's keys with the keypad bit.
TEST(KeyBindingText, GivesQtsKeyCodesForKGlobalAccel) {
  // Plain ints, so that modifiers and key can be combined with | into the single int that
  // qtKeyCode() returns.
  constexpr int control = Qt::ControlModifier;
  constexpr int shifted = Qt::ShiftModifier;
  constexpr int meta = Qt::MetaModifier;
  constexpr int keypad = Qt::KeypadModifier;
  // For Ctrl+Shift+4 this is 0x04000000 | 0x02000000 | 0x34 = 0x06000034. Key code 0 is the letter
  // A, so zero must not be taken for "no key". Code 83 is the keypad's 1: it stays Key_1 and
  // differs from the digit row by the keypad bit.
  const std::pair<std::pair<uint32_t, uint32_t>, int> cases[] = {
      {{KeyCodes::digit4, ctrl | shift}, control | shifted | Qt::Key_4},
      {{0, alt}, int(Qt::AltModifier) | Qt::Key_A},
      {{33, super}, meta | Qt::Key_BracketLeft},
      {{KeyCodes::f13, 0}, Qt::Key_F13},
      {{KeyCodes::pageUp, ctrl}, control | Qt::Key_PageUp},
      {{KeyCodes::keypadEnter, 0}, keypad | Qt::Key_Enter},
      {{83, shift}, shifted | keypad | Qt::Key_1},
      {{KeyCodes::space, ctrl}, control | Qt::Key_Space},
  };
  for (const auto &[combo, qt] : cases) {
    EXPECT_EQ(KeyBindingText::qtKeyCode(combo.first, combo.second), qt) << combo.first;
  }
  // The key code without a keysym has no Qt key either; returning the modifier alone would
  // register a shortcut without a key.
  EXPECT_EQ(KeyBindingText::qtKeyCode(10, ctrl), std::nullopt);
}

// A key code no XKB keysym stands for gives no binding anywhere, rather than a wrong one.
TEST(KeyBindingText, KeyWithoutAKeysymHasNoBinding) {
  constexpr uint32_t isoSection = 10;
  EXPECT_EQ(KeyBindingText::portalTrigger(isoSection, ctrl), std::nullopt);
  EXPECT_EQ(KeyBindingText::gtkAccelerator(isoSection, ctrl), std::nullopt);
  EXPECT_EQ(KeyBindingText::configLine(Compositor::sway, isoSection, ctrl, {QStringLiteral("vistel")}), std::nullopt);
}

// The words a shell makes of `line`.
QStringList shellWords(const QString &line) {
  QProcess shell;
  // The text is appended unquoted, so the shell itself splits and unquotes it. printf repeats its
  // format for each argument, which puts one word on each output line. A word containing a line
  // break would therefore show up as two.
  shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\n' ") + line});
  shell.waitForFinished();
  QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'));
  // The output ends in a newline, so the split leaves an empty piece at the end that is not a
  // word.
  words.removeLast();
  return words;
}

// The program's path is the user's to choose: spaces, quotes and shell characters in it
// reach the shell as one word (twice over for river, whose riverctl hands its argument to a
// shell again), and a line break, which would end the line early, gives no line.
TEST(KeyBindingText, QuotesThePathForTheShell) {
  // If the quoting failed, the space would split the path, the apostrophe would end a quoted
  // string early, and $(...) or the backticks would be run as commands.
  const QStringList odd{QStringLiteral("/home/a b/it's $(touch gone) `x`/vistel"), QStringLiteral("area")};
  EXPECT_EQ(shellWords(KeyBindingText::shellCommand(odd)), odd);
  EXPECT_EQ(KeyBindingText::configLine(Compositor::sway, KeyCodes::f5, 0, odd),
            QStringLiteral("bindsym F5 exec ") + KeyBindingText::shellCommand(odd));
  const std::optional<QString> river = KeyBindingText::configLine(Compositor::river, KeyCodes::f5, 0, odd);
  ASSERT_TRUE(river);
  const QStringList riverWords = shellWords(*river);
  // The words are riverctl, map, normal, None, F5, spawn and the whole command. Fatal on another
  // count, since words 5 and 6 are read below.
  ASSERT_EQ(riverWords.size(), 7);
  EXPECT_EQ(riverWords.at(5), QStringLiteral("spawn"));
  // The second pass stands for the shell that runs the spawned command: after the first one took
  // off the outer quotes, the inner ones must still yield the two original words.
  EXPECT_EQ(shellWords(riverWords.at(6)), odd);
  // Quotes would carry the line break through a shell, but the configuration is read line by line,
  // so "exec rm" would begin a line of its own.
  EXPECT_EQ(KeyBindingText::configLine(Compositor::sway, KeyCodes::f5, 0,
                                       {QStringLiteral("/tmp/x\nexec rm"), QStringLiteral("area")}),
            std::nullopt);
  // An empty word has to be written as a pair of quotes, or the shell would drop it and the
  // following arguments would move up by one.
  EXPECT_EQ(KeyBindingText::shellCommand({QString(), QStringLiteral("a")}), QStringLiteral("'' a"));
}

TEST(KeyBindingText, NamesTheCompositorsItWritesFor) {
  EXPECT_EQ(KeyBindingText::compositorNamed(QStringLiteral("sway")), Compositor::sway);
  EXPECT_EQ(KeyBindingText::compositorNamed(QStringLiteral("hyprland")), Compositor::hyprland);
  EXPECT_EQ(KeyBindingText::compositorNamed(QStringLiteral("river")), Compositor::river);
  // An unknown name gives no compositor rather than a default, so no line is written in the wrong
  // syntax.
  EXPECT_EQ(KeyBindingText::compositorNamed(QStringLiteral("gnome")), std::nullopt);
}

} // namespace
