// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

// Writes a whole file or nothing: the bytes go to a temporary file beside the target, which is
// flushed, synced to disk and checked for its size before it is renamed over the target. A full
// disk or a crash leaves the old file as it was, never a short or empty one.
namespace DurableFile {

struct Options {
  bool replace = true; // false: a name already taken is left alone (Outcome::nameTaken)
  mode_t mode = 0666;  // for a new file, under the umask; a replaced file keeps its own mode
};

struct Outcome {
  int error = 0;  // errno of the step that failed; EEXIST when the name is taken
  QString reason; // for the user, when failed
  bool written() const { return error == 0; }
  bool nameTaken() const;
};

// Writes `data` as the file at `path`; where `path` is a link to a file, that file is replaced.
Outcome write(const QString &path, const QByteArray &data, Options options = {});
// Writes `data` as `name` in the open folder `folderFd`; links are never followed.
Outcome writeAt(int folderFd, const QByteArray &name, const QByteArray &data, Options options = {});

// A place where a test may stop the program (as a crash would), or do nothing. Production never sets it.
void reach(const char *step);
void setStepHook(std::function<void(const char *step)> hook);

} // namespace DurableFile
