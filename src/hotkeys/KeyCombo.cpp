#include "hotkeys/KeyCombo.h"

#include "platform/ModifierFlags.h"

#include <QJsonObject>
#include <array>
#include <cmath>

namespace {

struct ModifierPair {
  uint64_t flag;
  uint32_t bit;
};

constexpr std::array<ModifierPair, 4> modifierTable{{
    {ModifierFlags::control, KeyCombo::controlKey},
    {ModifierFlags::option, KeyCombo::optionKey},
    {ModifierFlags::shift, KeyCombo::shiftKey},
    {ModifierFlags::command, KeyCombo::cmdKey},
}};

std::optional<uint32_t> unsigned32(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  if (!std::isfinite(number) || number < 0 || number > 4294967295.0 || std::floor(number) != number) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(number);
}

} // namespace

const std::map<uint32_t, QString> &KeyCombo::functionKeys() {
  static const std::map<uint32_t, QString> table{
      {122, QStringLiteral("F1")},  {120, QStringLiteral("F2")},  {99, QStringLiteral("F3")},
      {118, QStringLiteral("F4")},  {96, QStringLiteral("F5")},   {97, QStringLiteral("F6")},
      {98, QStringLiteral("F7")},   {100, QStringLiteral("F8")},  {101, QStringLiteral("F9")},
      {109, QStringLiteral("F10")}, {103, QStringLiteral("F11")}, {111, QStringLiteral("F12")},
  };
  return table;
}

QString KeyCombo::labelFor(const KeyEvent &event) {
  const uint32_t code = event.keyCode;
  if (const auto it = functionKeys().find(code); it != functionKeys().end()) {
    return it->second;
  }
  switch (code) {
  case 36:
    return QStringLiteral("\u21A9");
  case 48:
    return QStringLiteral("\u21E5");
  case 49:
    return QStringLiteral("Space");
  case 117:
    return QStringLiteral("\u2326");
  case 123:
    return QStringLiteral("\u2190");
  case 124:
    return QStringLiteral("\u2192");
  case 125:
    return QStringLiteral("\u2193");
  case 126:
    return QStringLiteral("\u2191");
  default:
    break;
  }
  // Keys that type no character get their name, rather than a number.
  static const std::map<uint32_t, QString> namedKeys{
      {105, QStringLiteral("F13")},       {107, QStringLiteral("F14")},   {113, QStringLiteral("F15")},
      {106, QStringLiteral("F16")},       {64, QStringLiteral("F17")},    {79, QStringLiteral("F18")},
      {80, QStringLiteral("F19")},        {90, QStringLiteral("F20")},    {114, QStringLiteral("Insert")},
      {115, QStringLiteral("Home")},      {119, QStringLiteral("End")},   {116, QStringLiteral("Page Up")},
      {121, QStringLiteral("Page Down")}, {76, QStringLiteral("\u2324")},
  };
  if (const auto it = namedKeys.find(code); it != namedKeys.end()) {
    return it->second;
  }
  if (event.charactersIgnoringModifiers && !event.charactersIgnoringModifiers->isEmpty()) {
    return event.charactersIgnoringModifiers->toUpper();
  }
  return QStringLiteral("Key %1").arg(code);
}

uint32_t KeyCombo::carbonModifiers(uint64_t flags) {
  uint32_t bits = 0;
  for (const ModifierPair &pair : modifierTable) {
    if ((flags & pair.flag) != 0) {
      bits |= pair.bit;
    }
  }
  return bits;
}

uint64_t KeyCombo::eventModifiers() const {
  uint64_t flags = 0;
  for (const ModifierPair &pair : modifierTable) {
    if ((modifiers & pair.bit) != 0) {
      flags |= pair.flag;
    }
  }
  return flags;
}

QString KeyCombo::modifierSymbols() const {
  QString symbols;
  if ((modifiers & controlKey) != 0) {
    symbols += QChar(0x2303);
  }
  if ((modifiers & optionKey) != 0) {
    symbols += QChar(0x2325);
  }
  if ((modifiers & shiftKey) != 0) {
    symbols += QChar(0x21E7);
  }
  if ((modifiers & cmdKey) != 0) {
    symbols += QChar(0x2318);
  }
  return symbols;
}

std::optional<QString> KeyCombo::keyEquivalent() const {
  if (label == QLatin1String("Space")) {
    return QStringLiteral(" ");
  }
  // One character as the user sees it: one code point, even outside the BMP.
  if (label.size() == 1 || (label.size() == 2 && label.at(0).isHighSurrogate())) {
    return label.toLower();
  }
  return std::nullopt;
}

QString KeyCombo::text() const {
  return modifierSymbols() + label;
}

QJsonValue KeyCombo::toJson() const {
  return QJsonObject{{QStringLiteral("keyCode"), static_cast<double>(keyCode)},
                     {QStringLiteral("modifiers"), static_cast<double>(modifiers)},
                     {QStringLiteral("label"), label}};
}

std::optional<KeyCombo> KeyCombo::fromJson(const QJsonValue &value) {
  if (!value.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = value.toObject();
  const auto code = unsigned32(object.value(QStringLiteral("keyCode")));
  const auto mods = unsigned32(object.value(QStringLiteral("modifiers")));
  const QJsonValue name = object.value(QStringLiteral("label"));
  if (!code || !mods || !name.isString()) {
    return std::nullopt;
  }
  return KeyCombo{*code, *mods, name.toString()};
}
