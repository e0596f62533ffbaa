// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A private home and runtime folder for the programs a benchmark starts, on X11, with
// Vistel's first-run welcome already behind it.
class BenchSandbox {
public:
  BenchSandbox();
  QString path(const QString &relative) const { return folder_.filePath(relative); }
  QString saveFolder() const { return path(QStringLiteral("home/Pictures/Vistel")); }
  const QProcessEnvironment &environment() const { return environment_; }

private:
  QTemporaryDir folder_;
  QProcessEnvironment environment_;
};
