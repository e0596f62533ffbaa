// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

// The user's persistent key-value preferences, with registered defaults that answer
// for keys never written.
class PreferencesStore {
public:
  virtual ~PreferencesStore() = default;
  virtual void registerDefaults(const QVariantMap &defaults) = 0;
  virtual bool boolForKey(const QString &key) const = 0;
  virtual std::optional<QString> stringForKey(const QString &key) const = 0;
  virtual std::optional<QByteArray> dataForKey(const QString &key) const = 0;
  virtual void setBool(const QString &key, bool value) = 0;
  virtual void setString(const QString &key, const QString &value) = 0;
  virtual void setData(const QString &key, const QByteArray &value) = 0;
};
