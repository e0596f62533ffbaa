// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hotkeys/ShortcutTable.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ShortcutTable {

// Stores a shortcut table as JSON keyed by raw value and reads it back in two ways. Both readers
// share parseObject() and leave each combination to KeyCombo::fromJson(). decode() is all or
// nothing, while decodeEntries() keeps the good entries and reports the bad ones: for {"area":1}
// the first gives none and the second lists area as malformed.
QByteArray encode(const ComboTable &combos) {
  QJsonObject object;
  for (const auto &[action, combo] : combos) {
    object.insert(action.rawValue(), combo.toJson());
  }
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

namespace {
std::optional<QJsonObject> parseObject(const QByteArray &data) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  // Empty data is a parse error, and a top-level array parses but is not an object; both give
  // none.
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  return document.object();
}
} // namespace

std::optional<ComboTable> decode(const QByteArray &data) {
  const std::optional<QJsonObject> parsed = parseObject(data);
  if (!parsed) {
    return std::nullopt;
  }
  const QJsonObject &object = *parsed;
  std::map<QString, KeyCombo> decoded;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const auto combo = KeyCombo::fromJson(it.value());
    if (!combo) {
      // Names are not looked up yet, so a bad combination under an unknown name also rejects the
      // whole table.
      return std::nullopt;
    }
    decoded.emplace(it.key(), *combo);
  }
  ComboTable combos;
  for (const auto &[name, combo] : decoded) {
    if (const auto action = HotKeyAction::fromRawValue(name)) {
      combos.insert_or_assign(*action, combo);
    }
  }
  return combos;
}

std::optional<Entries> decodeEntries(const QByteArray &data) {
  const std::optional<QJsonObject> object = parseObject(data);
  if (!object) {
    return std::nullopt;
  }
  Entries entries;
  for (auto it = object->begin(); it != object->end(); ++it) {
    const auto action = HotKeyAction::fromRawValue(it.key());
    if (!action) {
      // Skipped before its value is read, so an unknown name never counts as malformed.
      continue;
    }
    if (const auto combo = KeyCombo::fromJson(it.value())) {
      entries.combos.insert_or_assign(*action, *combo);
    } else {
      entries.malformed.insert(*action);
    }
  }
  return entries;
}

} // namespace ShortcutTable
