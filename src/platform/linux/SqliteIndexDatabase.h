// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/CaptureIndexStore.h"

// The capture index in its SQLite file.
class SqliteIndexDatabase : public CaptureIndexDatabase {
public:
  // How long a search waits for another program's lock, in milliseconds.
  static constexpr int searchWait = 200;

  explicit SqliteIndexDatabase(QString path);
  std::unique_ptr<CaptureIndexStore> openForWriting(QString *problem) override;
  std::unique_ptr<CaptureIndexStore> openForReading(QString *problem) override;
  void setAside() override;
  void remove() override;

private:
  QString path_;
};
