// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class CaptureIndexStore;

// `vistel search`: the captures whose text holds the words, from the index as it is on disk.
namespace SearchCommand {

// Nothing matches; the index could not be searched (damaged, locked, unreadable, missing).
inline constexpr int noMatch = 1;
inline constexpr int cannotSearch = 5;

struct Result {
  QString output; // for stdout
  QString error;  // one line for stderr, or empty
  int exitCode = 0;
  bool damaged = false; // the running instance should repair the index
};

// `index` is none when there is no index to read; `problem` then says why.
Result run(CaptureIndexStore *index, const QString &problem, const QStringList &words, bool json);

} // namespace SearchCommand
