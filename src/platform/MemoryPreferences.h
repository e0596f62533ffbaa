// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/PreferencesStore.h"

#include <QJsonObject>

// Preferences held in a JSON object, with registered defaults beside it. The file
// adapter persists the object after every write; tests use it as it is.
class MemoryPreferences : public PreferencesStore {
public:
  explicit MemoryPreferences(QJsonObject values = {});

  void registerDefaults(const QVariantMap &defaults) override;
  bool boolForKey(const QString &key) const override;
  std::optional<QString> stringForKey(const QString &key) const override;
  std::optional<QByteArray> dataForKey(const QString &key) const override;
  void setBool(const QString &key, bool value) override;
  void setString(const QString &key, const QString &value) override;
  void setData(const QString &key, const QByteArray &value) override;

  const QJsonObject &values() const { return values_; }
  int writeCount() const { return writeCount_; }

protected:
  // Called after every write.
  virtual void didChange() {}
  void replaceValues(QJsonObject values) { values_ = std::move(values); }

private:
  QJsonValue lookup(const QString &key) const;
  void write(const QString &key, const QJsonValue &value);

  QJsonObject values_;
  QJsonObject registered_;
  int writeCount_ = 0;
};
