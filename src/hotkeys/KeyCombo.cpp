// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hotkeys/KeyCombo.h"

#include "platform/KeyCodes.h"
#include "platform/ModifierFlags.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <array>
#include <cmath>

namespace {

// Converts a shortcut between its forms: the flags of a key event, the modifier bits it is kept
// with, the text a user reads and the JSON it is stored as. Recording goes through labelFor and
// carbonModifiers; the label is then kept as text, and both keyEquivalent and text work from it
// without looking at the key code again. One table pairs flags with bits for both directions, so
// the two conversions cannot drift apart. Reading JSON gives either a complete combination or
// none.
struct ModifierPair {
  uint64_t flag;
  uint32_t bit;
};

constexpr std::array<ModifierPair, 4> modifierTable{{
    {ModifierFlags::control, ShortcutModifiers::control},
    {ModifierFlags::option, ShortcutModifiers::option},
    {ModifierFlags::shift, ShortcutModifiers::shift},
    {ModifierFlags::command, ShortcutModifiers::command},
}};

// Accepts 21, but not 21.5, -1, 4294967296 or the string "21".
std::optional<uint32_t> unsigned32(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  // The range is checked before the cast, because converting a double that does not fit into
  // uint32_t is undefined behaviour.
  if (!std::isfinite(number) || number < 0 || number > 4294967295.0 || std::floor(number) != number) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(number);
}

} // namespace

const std::map<uint32_t, QString> &KeyCombo::functionKeys() {
  static const std::map<uint32_t, QString> table{
      {KeyCodes::f1, QStringLiteral("F1")},   {KeyCodes::f2, QStringLiteral("F2")},
      {KeyCodes::f3, QStringLiteral("F3")},   {KeyCodes::f4, QStringLiteral("F4")},
      {KeyCodes::f5, QStringLiteral("F5")},   {KeyCodes::f6, QStringLiteral("F6")},
      {KeyCodes::f7, QStringLiteral("F7")},   {KeyCodes::f8, QStringLiteral("F8")},
      {KeyCodes::f9, QStringLiteral("F9")},   {KeyCodes::f10, QStringLiteral("F10")},
      {KeyCodes::f11, QStringLiteral("F11")}, {KeyCodes::f12, QStringLiteral("F12")},
  };
  return table;
}

// Tries the fixed names first and the typed character after them, so that Return or Tab shows its
// symbol and not the control character it may carry. The key code decides wherever it has a name;
// the event's modifiers are not looked at.
QString KeyCombo::labelFor(const KeyEvent &event) {
  const uint32_t code = event.keyCode;
  if (const auto it = functionKeys().find(code); it != functionKeys().end()) {
    return it->second;
  }
  switch (code) {
  case KeyCodes::returnKey:
    return QStringLiteral("\u21A9");
  case KeyCodes::tab:
    return QStringLiteral("\u21E5");
  case KeyCodes::space:
    return QStringLiteral("Space");
  case KeyCodes::forwardDelete:
    return QStringLiteral("\u2326");
  case KeyCodes::leftArrow:
    return QStringLiteral("\u2190");
  case KeyCodes::rightArrow:
    return QStringLiteral("\u2192");
  case KeyCodes::downArrow:
    return QStringLiteral("\u2193");
  case KeyCodes::upArrow:
    return QStringLiteral("\u2191");
  default:
    break;
  }
  // Keys that type no character get their name, rather than a number.
  static const std::map<uint32_t, QString> namedKeys{
      {KeyCodes::f13, QStringLiteral("F13")},
      {KeyCodes::f14, QStringLiteral("F14")},
      {KeyCodes::f15, QStringLiteral("F15")},
      {KeyCodes::f16, QStringLiteral("F16")},
      {KeyCodes::f17, QStringLiteral("F17")},
      {KeyCodes::f18, QStringLiteral("F18")},
      {KeyCodes::f19, QStringLiteral("F19")},
      {KeyCodes::f20, QStringLiteral("F20")},
      {KeyCodes::insert, QStringLiteral("Insert")},
      {KeyCodes::home, QStringLiteral("Home")},
      {KeyCodes::end, QStringLiteral("End")},
      {KeyCodes::pageUp, QStringLiteral("Page Up")},
      {KeyCodes::pageDown, QStringLiteral("Page Down")},
      {KeyCodes::keypadEnter, QStringLiteral("\u2324")},
  };
  if (const auto it = namedKeys.find(code); it != namedKeys.end()) {
    return it->second;
  }
  // The characters may be absent or empty, and both cases fall through to the number. A typed "a"
  // gives "A".
  if (event.charactersIgnoringModifiers && !event.charactersIgnoringModifiers->isEmpty()) {
    return event.charactersIgnoringModifiers->toUpper();
  }
  // The last resort, so that the label is never empty: code 200 would read "Key 200".
  return QStringLiteral("Key %1").arg(code);
}

// Starts from zero and adds one bit for each flag found, so control and shift held together give
// the two ShortcutModifiers bits joined.
uint32_t KeyCombo::carbonModifiers(uint64_t flags) {
  uint32_t bits = 0;
  for (const ModifierPair &pair : modifierTable) {
    if ((flags & pair.flag) != 0) {
      bits |= pair.bit;
    }
  }
  return bits;
}

// The way back through the same table; a bit in `modifiers` without a row there is dropped.
uint64_t KeyCombo::eventModifiers() const {
  uint64_t flags = 0;
  for (const ModifierPair &pair : modifierTable) {
    if ((modifiers & pair.bit) != 0) {
      flags |= pair.flag;
    }
  }
  return flags;
}

// Tests the bits one by one, so the order of the names is the order of these checks and not that
// in which the keys were pressed.
QStringList KeyCombo::modifierNames(LogoKeyName logoKey) const {
  QStringList names;
  if ((modifiers & ShortcutModifiers::control) != 0) {
    names << QCoreApplication::translate("KeyCombo", "Ctrl");
  }
  if ((modifiers & ShortcutModifiers::option) != 0) {
    names << QCoreApplication::translate("KeyCombo", "Alt");
  }
  if ((modifiers & ShortcutModifiers::shift) != 0) {
    names << QCoreApplication::translate("KeyCombo", "Shift");
  }
  if ((modifiers & ShortcutModifiers::command) != 0) {
    // Any value other than meta gives "Super".
    names << (logoKey == LogoKeyName::meta ? QCoreApplication::translate("KeyCombo", "Meta")
                                           : QCoreApplication::translate("KeyCombo", "Super"));
  }
  return names;
}

std::optional<QString> KeyCombo::keyEquivalent() const {
  // Compared with the untranslated word that labelFor returns; translating it there would break
  // this match.
  if (label == QLatin1String("Space")) {
    return QStringLiteral(" ");
  }
  // One character as the user sees it: one code point, even outside the BMP.
  if (label.size() == 1 || (label.size() == 2 && label.at(0).isHighSurrogate())) {
    // "A" gives "a". "F1" also has two code units, but the first is no high surrogate, so it gets
    // no key equivalent.
    return label.toLower();
  }
  return std::nullopt;
}

QString KeyCombo::text(LogoKeyName logoKey) const {
  // The label goes last, and without modifiers it stands alone, with no "+" before it.
  return (modifierNames(logoKey) << label).join(QLatin1Char('+'));
}

QJsonValue KeyCombo::toJson() const {
  // The numbers go in as doubles, the form unsigned32 reads back; a double holds every 32-bit
  // integer exactly.
  return QJsonObject{{QStringLiteral("keyCode"), static_cast<double>(keyCode)},
                     {QStringLiteral("modifiers"), static_cast<double>(modifiers)},
                     {QStringLiteral("label"), label}};
}

std::optional<KeyCombo> KeyCombo::fromJson(const QJsonValue &value) {
  if (!value.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = value.toObject();
  // A missing member reads as undefined, which is neither a number nor a string, so it fails the
  // same checks as one of the wrong type.
  const auto code = unsigned32(object.value(QStringLiteral("keyCode")));
  const auto mods = unsigned32(object.value(QStringLiteral("modifiers")));
  const QJsonValue name = object.value(QStringLiteral("label"));
  // Tests whether the numbers were read, not their values: a key code of 0 or no modifiers is
  // accepted, and so is an empty label.
  if (!code || !mods || !name.isString()) {
    return std::nullopt;
  }
  return KeyCombo{*code, *mods, name.toString()};
}
