// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/SqliteIndexDatabase.h"

#include "platform/linux/SqliteCaptureIndex.h"

#include <QtDebug>
#include <utility>

SqliteIndexDatabase::SqliteIndexDatabase(QString path) : path_(std::move(path)) {}

// `problem` must not be null. It can hold text even when an index is returned, after a repair or
// when a damaged file was set aside, so test the pointer to learn whether opening worked.
std::unique_ptr<CaptureIndexStore> SqliteIndexDatabase::openForWriting(QString *problem) {
  SqliteCaptureIndex::Opened opened = SqliteCaptureIndex::openForWriting(path_);
  if (!opened.index) {
    qWarning().noquote() << "Capture index: cannot open" << path_ + ":" << opened.problem;
  }
  *problem = opened.problem;
  return std::move(opened.index);
}

// With no database yet this returns null and sets `problem`; nothing is created or logged. Locks
// are waited for up to `searchWait` milliseconds.
std::unique_ptr<CaptureIndexStore> SqliteIndexDatabase::openForReading(QString *problem) {
  SqliteCaptureIndex::Opened opened = SqliteCaptureIndex::openReadOnly(path_, searchWait);
  *problem = opened.problem;
  return std::move(opened.index);
}

void SqliteIndexDatabase::setAside() {
  qWarning().noquote() << "Capture index:" << path_ << "is damaged; it is kept as index.sqlite.bad and built again";
  SqliteCaptureIndex::setAside(path_);
}

void SqliteIndexDatabase::remove() {
  SqliteCaptureIndex::removeDatabase(path_);
}
