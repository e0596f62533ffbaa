// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/KeyBindingText.h"

#include "platform/KeyCodes.h"
#include "platform/linux/VirtualKeys.h"

#include <QRegularExpression>
#include <Qt>
#include <algorithm>
#include <array>
#include <linux/input-event-codes.h>
#include <map>
#include <xkbcommon/xkbcommon.h>

namespace {

// One desktop's names for the four modifiers, in the order they are written.
struct ModifierNames {
  // The callers fill these by position, as in {"CTRL", "ALT", "SHIFT", "LOGO"}, so changing the
  // order of the fields would silently swap the names.
  const char *control;
  const char *option;
  const char *shift;
  const char *command;
};

// The words come in the order of the table, whatever the bit values are, and bits outside it are
// ignored. Control and shift with sway's names give "Ctrl", "Shift".
QStringList modifierWords(uint32_t modifiers, const ModifierNames &names) {
  QStringList words;
  const std::array<std::pair<uint32_t, const char *>, 4> order{{
      {ShortcutModifiers::control, names.control},
      {ShortcutModifiers::option, names.option},
      {ShortcutModifiers::shift, names.shift},
      {ShortcutModifiers::command, names.command},
  }};
  for (const auto &[bit, name] : order) {
    if ((modifiers & bit) != 0) {
      words << QString::fromLatin1(name);
    }
  }
  return words;
}

// A configuration line holds one line: a word with a line break or another control
// character cannot be written into one.
bool fitsOnOneLine(const QStringList &words) {
  return std::none_of(words.begin(), words.end(), [](const QString &word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
  });
}

// The library returns the full length of the name even when the buffer was too small, so a length
// of 64 or more means a truncated name and counts as none. A negative length is an invalid keysym.
std::optional<QString> keysymName(uint32_t keysym) {
  std::array<char, 64> name{};
  const int length = xkb_keysym_get_name(keysym, name.data(), name.size());
  if (length <= 0 || static_cast<size_t>(length) >= name.size()) {
    return std::nullopt;
  }
  return QString::fromLatin1(name.data(), length);
}

// The XKB key code of the key of the number row that types a digit (evdev's code plus 8).
std::optional<uint32_t> digitKeycode(uint32_t keysym) {
  // Only the digits of the main row: keypad digits have keysyms of their own and yield none.
  if (keysym < XKB_KEY_0 || keysym > XKB_KEY_9) {
    return std::nullopt;
  }
  constexpr uint32_t evdevOffset = 8;
  // evdev numbers the row as it lies on the keyboard, with 0 after 9, so 0 cannot be counted from
  // KEY_1. The digit 4 gives 8 + 2 + 3 = 13, and 0 gives 8 + 11 = 19.
  return evdevOffset + (keysym == XKB_KEY_0 ? KEY_0 : KEY_1 + (keysym - XKB_KEY_1));
}

// Words made of the listed characters stay readable as they are; others go into single quotes,
// where only the quote itself needs care: it closes the string, adds an escaped quote and opens it
// again, so it's becomes 'it'\''s'. An empty word becomes '' and so remains an argument.
QString shellWord(const QString &word) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./=:+,@%-]+$"));
  if (plain.match(word).hasMatch()) {
    return word;
  }
  QString quoted = word;
  quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

namespace KeyBindingText {

// The match is exact and in lower case; any other name yields none.
std::optional<Compositor> compositorNamed(const QString &name) {
  if (name == QLatin1String("sway")) {
    return Compositor::sway;
  }
  if (name == QLatin1String("hyprland")) {
    return Compositor::hyprland;
  }
  if (name == QLatin1String("river")) {
    return Compositor::river;
  }
  return std::nullopt;
}

std::optional<QString> keyName(uint32_t keyCode) {
  const std::optional<uint32_t> keysym = VirtualKeys::keysymFor(keyCode);
  return keysym ? keysymName(*keysym) : std::nullopt;
}

std::optional<QString> portalTrigger(uint32_t keyCode, uint32_t modifiers) {
  const std::optional<uint32_t> keysym = VirtualKeys::keysymFor(keyCode);
  return keysym ? portalTriggerOfKeysym(*keysym, modifiers) : std::nullopt;
}

// Joins the modifiers and XKB's name of the key with plus signs: control and shift with XKB_KEY_a
// give "CTRL+SHIFT+a". Without modifiers it is the key name alone.
std::optional<QString> portalTriggerOfKeysym(uint32_t keysym, uint32_t modifiers) {
  const std::optional<QString> key = keysymName(keysym);
  if (!key) {
    return std::nullopt;
  }
  return (modifierWords(modifiers, {"CTRL", "ALT", "SHIFT", "LOGO"}) << *key).join(QLatin1Char('+'));
}

// Packs key and modifiers into one integer as Qt does, with the key code in the low bits and the
// modifier flags above it. A key outside the ranges and the table yields none, so that no wrong
// key is bound.
std::optional<int> qtKeyCode(uint32_t keyCode, uint32_t modifiers) {
  const std::optional<uint32_t> keysym = VirtualKeys::keysymFor(keyCode);
  if (!keysym) {
    return std::nullopt;
  }
  // Marks the keypad's keys, which would otherwise have the same code as their twins on the main
  // block.
  constexpr int keypad = Qt::KeypadModifier;
  static const std::map<uint32_t, int> named{
      {XKB_KEY_Return, Qt::Key_Return},
      {XKB_KEY_Tab, Qt::Key_Tab},
      {XKB_KEY_BackSpace, Qt::Key_Backspace},
      {XKB_KEY_Escape, Qt::Key_Escape},
      {XKB_KEY_Delete, Qt::Key_Delete},
      {XKB_KEY_Insert, Qt::Key_Insert},
      {XKB_KEY_Home, Qt::Key_Home},
      {XKB_KEY_End, Qt::Key_End},
      {XKB_KEY_Prior, Qt::Key_PageUp},
      {XKB_KEY_Next, Qt::Key_PageDown},
      {XKB_KEY_Left, Qt::Key_Left},
      {XKB_KEY_Right, Qt::Key_Right},
      {XKB_KEY_Up, Qt::Key_Up},
      {XKB_KEY_Down, Qt::Key_Down},
      {XKB_KEY_Clear, Qt::Key_Clear},
      {XKB_KEY_KP_Enter, keypad | Qt::Key_Enter},
      {XKB_KEY_KP_Decimal, keypad | Qt::Key_Period},
      {XKB_KEY_KP_Multiply, keypad | Qt::Key_Asterisk},
      {XKB_KEY_KP_Add, keypad | Qt::Key_Plus},
      {XKB_KEY_KP_Divide, keypad | Qt::Key_Slash},
      {XKB_KEY_KP_Subtract, keypad | Qt::Key_Minus},
      {XKB_KEY_KP_Equal, keypad | Qt::Key_Equal},
      {XKB_KEY_XF86AudioRaiseVolume, Qt::Key_VolumeUp},
      {XKB_KEY_XF86AudioLowerVolume, Qt::Key_VolumeDown},
      {XKB_KEY_XF86AudioMute, Qt::Key_VolumeMute},
  };
  int key = 0;
  if (*keysym >= XKB_KEY_space && *keysym <= XKB_KEY_asciitilde) {
    // Printable ASCII: Qt names the key by its upper-case character.
    key = QChar(static_cast<char16_t>(*keysym)).toUpper().unicode();
  } else if (*keysym >= XKB_KEY_F1 && *keysym <= XKB_KEY_F35) {
    // Both sides number F1 to F35 without gaps, so the distance from F1 carries over: F5 is
    // Qt::Key_F1 + 4.
    key = Qt::Key_F1 + static_cast<int>(*keysym - XKB_KEY_F1);
  } else if (*keysym >= XKB_KEY_KP_0 && *keysym <= XKB_KEY_KP_9) {
    key = keypad | (Qt::Key_0 + static_cast<int>(*keysym - XKB_KEY_KP_0));
  } else if (const auto entry = named.find(*keysym); entry != named.end()) {
    key = entry->second;
  } else {
    return std::nullopt;
  }
  const std::array<std::pair<uint32_t, int>, 4> held{{
      {ShortcutModifiers::control, Qt::ControlModifier},
      {ShortcutModifiers::option, Qt::AltModifier},
      {ShortcutModifiers::shift, Qt::ShiftModifier},
      {ShortcutModifiers::command, Qt::MetaModifier},
  }};
  for (const auto &[bit, modifier] : held) {
    if ((modifiers & bit) != 0) {
      // The flags do not overlap the key code: control with A gives 0x04000000 | 0x41 =
      // 0x04000041.
      key |= modifier;
    }
  }
  return key;
}

// GTK wants each modifier in angle brackets and no separator: control and shift with the A key
// give "<Control><Shift>a".
std::optional<QString> gtkAccelerator(uint32_t keyCode, uint32_t modifiers) {
  const std::optional<QString> key = keyName(keyCode);
  if (!key) {
    return std::nullopt;
  }
  QString accelerator;
  for (const QString &modifier : modifierWords(modifiers, {"Control", "Alt", "Shift", "Super"})) {
    accelerator += QLatin1Char('<') + modifier + QLatin1Char('>');
  }
  return accelerator + *key;
}

// Quotes each word by itself, so a shell splits the line back into exactly these words.
QString shellCommand(const QStringList &words) {
  QStringList quoted;
  for (const QString &word : words) {
    quoted << shellWord(word);
  }
  return quoted.join(QLatin1Char(' '));
}

// One line for the compositor's configuration that runs `words` on the key. There is none when the
// key has no name, the command is empty or a word holds a control character, since shell quotes
// would not keep a line break from ending the line.
std::optional<QString> configLine(Compositor compositor, uint32_t keyCode, uint32_t modifiers,
                                  const QStringList &words) {
  const std::optional<QString> key = keyName(keyCode);
  if (!key || words.isEmpty() || !fitsOnOneLine(words)) {
    return std::nullopt;
  }
  const QString command = shellCommand(words);
  switch (compositor) {
  case Compositor::sway: {
    QStringList chord = modifierWords(modifiers, {"Ctrl", "Mod1", "Shift", "Mod4"});
    // sway matches bindsym against what the key types with the modifiers held, or without
    // them: a French keyboard types a digit only with Shift, so Ctrl+Shift+4 never matches
    // there. Every layout has its digits on the same keys: they are bound by the key.
    if (const std::optional<uint32_t> code = digitKeycode(*VirtualKeys::keysymFor(keyCode))) {
      // Both values go into a single arg call, here and below, so that a "%1" inside the command
      // is not taken for a placeholder.
      return QStringLiteral("bindcode %1 exec %2")
          .arg((chord << QString::number(*code)).join(QLatin1Char('+')), command);
    }
    return QStringLiteral("bindsym %1 exec %2").arg((chord << *key).join(QLatin1Char('+')), command);
  }
  case Compositor::hyprland:
    // Hyprland separates the fields by commas and the modifiers by spaces; without modifiers the
    // first field is left empty.
    return QStringLiteral("bind = %1, %2, exec, %3")
        .arg(modifierWords(modifiers, {"CTRL", "ALT", "SHIFT", "SUPER"}).join(QLatin1Char(' ')), *key, command);
  case Compositor::river: {
    const QStringList held = modifierWords(modifiers, {"Control", "Alt", "Shift", "Super"});
    // riverctl hands its one argument to a shell: the command is quoted once more for the
    // shell that runs riverctl.
    return QStringLiteral("riverctl map normal %1 %2 spawn %3")
        .arg(held.isEmpty() ? QStringLiteral("None") : held.join(QLatin1Char('+')), *key, shellWord(command));
  }
  }
  // Every compositor returns from its own case; this is for a value outside the enumeration.
  return std::nullopt;
}

} // namespace KeyBindingText
