// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/CaptureIndexStore.h"

// The capture index in its SQLite file.
class SqliteIndexDatabase : public CaptureIndexDatabase {
public:
  explicit SqliteIndexDatabase(QString path);
  std::unique_ptr<CaptureIndexStore> openForWriting() override;
  void remove() override;

private:
  QString path_;
};
