// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/MemoryPreferences.h"

#include <QString>

// The preferences file: one JSON object, rewritten atomically after every change.
// A file that cannot be read is kept aside as "<name>.bad" and the defaults apply.
class JsonFilePreferences : public MemoryPreferences {
public:
  explicit JsonFilePreferences(QString path);

  // $XDG_CONFIG_HOME/vistel/preferences.json (~/.config/… by default).
  static QString defaultPath();
  const QString &path() const { return path_; }

protected:
  void didChange() override;

private:
  void load();
  void setAside(const QString &reason);

  QString path_;
};
