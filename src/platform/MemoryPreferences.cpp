// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/MemoryPreferences.h"

// Reads go through lookup(), which prefers a stored value to a registered default, then convert
// whichever JSON type they find. The setters share write(), which updates the object, counts the
// write and calls didChange(). Defaults sit in a separate object, so registering them changes
// neither values() nor writeCount().
MemoryPreferences::MemoryPreferences(QJsonObject values) : values_(std::move(values)) {}

void MemoryPreferences::registerDefaults(const QVariantMap &defaults) {
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    registered_.insert(it.key(), QJsonValue::fromVariant(it.value()));
  }
}

QJsonValue MemoryPreferences::lookup(const QString &key) const {
  const QJsonValue value = values_.value(key);
  // Only an absent key falls back; a stored JSON null hides the default.
  return value.isUndefined() ? registered_.value(key) : value;
}

bool MemoryPreferences::boolForKey(const QString &key) const {
  const QJsonValue value = lookup(key);
  if (value.isBool()) {
    return value.toBool();
  }
  if (value.isDouble()) {
    return value.toDouble() != 0;
  }
  if (value.isString()) {
    const QString text = value.toString().trimmed().toLower();
    // toInt() gives 0 for text that is no integer, so "2" is true while "0", "no" and "1.5" are
    // false.
    return text == QLatin1String("true") || text == QLatin1String("yes") || text.toInt() != 0;
  }
  return false;
}

std::optional<QString> MemoryPreferences::stringForKey(const QString &key) const {
  const QJsonValue value = lookup(key);
  if (value.isString()) {
    return value.toString();
  }
  if (value.isDouble()) {
    // Six significant digits are kept: 1234567 becomes "1.23457e+06".
    return QString::number(value.toDouble());
  }
  return std::nullopt;
}

std::optional<QByteArray> MemoryPreferences::dataForKey(const QString &key) const {
  const QJsonValue value = lookup(key);
  if (value.isString()) {
    return value.toString().toUtf8();
  }
  return std::nullopt;
}

void MemoryPreferences::setBool(const QString &key, bool value) { write(key, value); }

void MemoryPreferences::setString(const QString &key, const QString &value) { write(key, value); }

// Byte strings are stored as their UTF-8 text, so the JSON of the shortcut table stays
// readable in the preferences file.
void MemoryPreferences::setData(const QString &key, const QByteArray &value) {
  write(key, QString::fromUtf8(value));
}

void MemoryPreferences::write(const QString &key, const QJsonValue &value) {
  values_.insert(key, value);
  ++writeCount_;
  // Runs last so an override sees the new value, even when it equals the old one.
  didChange();
}
