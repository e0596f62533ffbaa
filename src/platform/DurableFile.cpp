// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DurableFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableFile {

namespace {

// Made on the first call and returned by reference, so reach() reads the same hook that
// setStepHook() replaces.
std::function<void(const char *)> &stepHook() {
  static std::function<void(const char *)> hook;
  return hook;
}

QString describe(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// A taken name gets no sentence for the user: callers recognise it by nameTaken().
Outcome failure(int error) {
  return {error, error == EEXIST ? QString() : describe(error)};
}

// write() may take fewer bytes than asked: if 4096 of 10000 go out, the next round offers the
// remaining 5904. On false, errno holds the cause.
bool writeAll(int fd, const QByteArray &data) {
  const char *next = data.constData();
  size_t left = static_cast<size_t>(data.size());
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    // A return of zero sets no errno, so one is supplied for the caller to report.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Moves `from` to `to` unless `to` exists (EEXIST then).
int renameNoReplace(int folderFd, const char *from, const char *to) {
  if (::renameat2(folderFd, from, folderFd, to, RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // Only a missing feature leads to the fallback; other errors, EEXIST among them, are final.
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
  // File systems without RENAME_NOREPLACE: a hard link is just as exclusive.
  if (::linkat(folderFd, from, folderFd, to, 0) != 0) {
    return errno;
  }
  ::unlinkat(folderFd, from, 0);
  return 0;
}

} // namespace

bool Outcome::nameTaken() const {
  return error == EEXIST;
}

void reach(const char *step) {
  if (const auto &hook = stepHook()) {
    hook(step);
  }
}

void setStepHook(std::function<void(const char *step)> hook) {
  stepHook() = std::move(hook);
}

Outcome write(const QString &path, const QByteArray &data, Options options) {
  // A link the user made to a file is kept: the file it names is the one replaced.
  const QFileInfo named(path);
  // A dangling link fails exists(), so the link itself is replaced. Without `replace` the link
  // counts as the taken name.
  const QFileInfo target(options.replace && named.isSymLink() && named.exists() ? named.canonicalFilePath() : path);
  const int folder = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return failure(errno);
  }
  Outcome outcome = writeAt(folder, QFile::encodeName(target.fileName()), data, options);
  ::close(folder);
  return outcome;
}

Outcome writeAt(int folderFd, const QByteArray &name, const QByteArray &data, Options options) {
  struct stat existing {};
  const bool exists = ::fstatat(folderFd, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  // This early check only saves the work of writing; the exclusive rename at the end settles a
  // name taken meanwhile.
  if (exists && !options.replace) {
    return failure(EEXIST);
  }
  if (exists && S_ISDIR(existing.st_mode)) {
    return failure(EISDIR);
  }
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    // The temporary file lies in the target's folder because a rename cannot cross file systems.
    // O_EXCL makes a name collision fail, and the loop then draws another number.
    temporary = '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    fd = ::openat(folderFd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, options.mode);
    if (fd < 0 && errno != EEXIST) {
      break;
    }
  }
  if (fd < 0) {
    return failure(errno);
  }
  // `error` is passed by value, so the clean-up calls cannot overwrite the errno being reported.
  const auto abandon = [&](int error) {
    ::close(fd); // NOLINT(bugprone-unused-return-value): the file is dropped

    ::unlinkat(folderFd, temporary.constData(), 0);
    return failure(error);
  };
  // The umask trimmed the mode given to openat(), so fchmod() sets the old file's permission bits
  // exactly.
  if (exists && S_ISREG(existing.st_mode) && ::fchmod(fd, existing.st_mode & 07777) != 0) {
    return abandon(errno);
  }
  // The bytes must be on disk before the rename, or a crash could leave the name pointing at
  // incomplete data.
  if (!writeAll(fd, data) || ::fsync(fd) != 0) {
    return abandon(errno);
  }
  struct stat written {};
  if (::fstat(fd, &written) != 0) {
    return abandon(errno);
  }
  if (written.st_size != data.size()) {
    return abandon(EIO);
  }
  reach("file-synced");
  // close() can still report a write error. abandon() is not used here, as it would close the
  // descriptor a second time.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlinkat(folderFd, temporary.constData(), 0);
    return failure(error);
  }
  // Either rename switches the name in one step, so readers see the old file or the whole new one.
  const int error = options.replace
                        ? (::renameat(folderFd, temporary.constData(), folderFd, name.constData()) == 0 ? 0 : errno)
                        : renameNoReplace(folderFd, temporary.constData(), name.constData());
  if (error != 0) {
    ::unlinkat(folderFd, temporary.constData(), 0);
    return failure(error);
  }
  // The new name lasts once the folder is on disk too.
  ::fsync(folderFd);
  return {};
}

} // namespace DurableFile
