// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/StoreFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Works on a private folder through one held descriptor, so that files are reached by name
// relative to it rather than by a full path looked up anew. Opening the folder or a child ends in
// checked(), which yields either a folder with a descriptor or one with only an error code.
// Reading goes from openFile() through readOpened() to readUpTo(), each step narrowing what is
// accepted. The flags here refuse a last path component that is a symbolic link or not a
// directory.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

} // namespace

StoreFolder::StoreFolder(StoreFolder &&other) noexcept : fd_(other.fd_), error_(other.error_) {
  // Ownership moves with the number: left in place, both destructors would close the same
  // descriptor.
  other.fd_ = -1;
}

StoreFolder &StoreFolder::operator=(StoreFolder &&other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = other.fd_;
    error_ = other.error_;
    other.fd_ = -1;
  }
  return *this;
}

StoreFolder::~StoreFolder() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

// Keeps `fd` if it is a folder of this user's, and takes group and others' access away (as the
// instance lock's folder does).
StoreFolder StoreFolder::checked(int fd) {
  // Takes ownership of `fd`: it ends up in the returned folder or is closed here. A negative `fd`
  // is accepted, so callers pass openat()'s result straight in, with errno still describing its
  // failure.
  StoreFolder folder;
  if (fd < 0) {
    folder.error_ = errno;
    return folder;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    ::close(fd);
    folder.error_ = EPERM;
    return folder;
  }
  // A folder with mode 0755 gives 0755 & 077 = 055, so it is narrowed to 0700; one already at 0700
  // is left alone.
  if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
    // Saved before the close, which may overwrite errno.
    folder.error_ = errno;
    ::close(fd);
    return folder;
  }
  folder.fd_ = fd;
  return folder;
}

StoreFolder StoreFolder::open(const QString &path, bool create) {
  const QFileInfo info(path);
  if (create && !QDir().mkpath(info.absolutePath())) {
    StoreFolder failed;
    failed.error_ = errno != 0 ? errno : EACCES;
    return failed;
  }
  // Links in the parent's path are followed; only the last component, opened below relative to
  // this descriptor, must not be one.
  const int parent = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    StoreFolder failed;
    failed.error_ = errno;
    return failed;
  }
  const QByteArray name = QFile::encodeName(info.fileName());
  // The result is not checked: an existing folder is fine, and any other failure shows when the
  // folder is opened next.
  if (create) {
    ::mkdirat(parent, name.constData(), 0700);
  }
  StoreFolder folder = checked(::openat(parent, name.constData(), folderFlags));
  ::close(parent);
  return folder;
}

StoreFolder StoreFolder::child(const QByteArray &name, bool create) const {
  if (create) {
    ::mkdirat(fd_, name.constData(), 0700);
  }
  return checked(::openat(fd_, name.constData(), folderFlags));
}

int StoreFolder::openFile(const QByteArray &name) const {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the type check below then
  // turns it away.
  const int fd = ::openat(fd_, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    ::close(fd);
    // Set after the close, since callers read the reason from errno.
    errno = EPERM;
    return -1;
  }
  // Only the owner's bits survive: 0644 & 0700 gives 0600. A failed change does not stop the file
  // from being opened.
  if ((info.st_mode & 077) != 0) {
    ::fchmod(fd, info.st_mode & 0700); // kept by an older Vistel, readable by others
  }
  return fd;
}

std::optional<QByteArray> StoreFolder::read(const QByteArray &name, qint64 limit, int &error) const {
  const int fd = openFile(name);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  std::optional<QByteArray> bytes = readOpened(fd, limit, error);
  ::close(fd);
  return bytes;
}

std::optional<QByteArray> StoreFolder::readOpened(int fd, qint64 limit, int &error) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = EPERM;
    return std::nullopt;
  }
  if (info.st_size > limit) {
    error = EFBIG;
    return std::nullopt;
  }
  // The size measured here bounds the read, so a file that grows meanwhile still yields no more
  // than `limit` bytes.
  return readUpTo(fd, info.st_size, error);
}

std::optional<QByteArray> StoreFolder::readUpTo(int fd, qint64 count, int &error) {
  QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
  qsizetype done = 0;
  // One read may return less than asked, so this goes on until `count` bytes or the end of the
  // file; a signal's interruption is retried.
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      error = errno;
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    done += got;
  }
  // Drops the uninitialized tail when the file ended early: 100 bytes expected and 60 read leave
  // 60.
  bytes.truncate(done);
  return bytes;
}

DurableFile::Outcome StoreFolder::write(const QByteArray &name, const QByteArray &data) const {
  return DurableFile::writeAt(fd_, name, data, {.replace = true, .mode = 0600});
}

std::optional<struct stat> StoreFolder::status(const QByteArray &name) const {
  struct stat info {};
  if (::fstatat(fd_, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  return info;
}

bool StoreFolder::rename(const QByteArray &from, const QByteArray &to) const {
  return ::renameat(fd_, from.constData(), fd_, to.constData()) == 0;
}

bool StoreFolder::exchange(const QByteArray &one, const QByteArray &other) const {
  // Swaps the two names in one atomic step; both must exist.
  return ::renameat2(fd_, one.constData(), fd_, other.constData(), RENAME_EXCHANGE) == 0;
}

bool StoreFolder::linkFrom(const StoreFolder &from, const QByteArray &name) const {
  const std::optional<struct stat> source = from.status(name);
  if (!source || !S_ISREG(source->st_mode) || source->st_uid != ::geteuid()) {
    return false;
  }
  // Makes a second name for the same file, not a copy, so it fails across file systems or when the
  // name is already taken here.
  return ::linkat(from.fd_, name.constData(), fd_, name.constData(), 0) == 0;
}

bool StoreFolder::remove(const QByteArray &name) const {
  const std::optional<struct stat> info = status(name);
  if (!info) {
    // status() leaves errno from its failed call; a name that is already gone counts as removed.
    return errno == ENOENT;
  }
  if (!S_ISDIR(info->st_mode)) {
    return ::unlinkat(fd_, name.constData(), 0) == 0;
  }
  const StoreFolder inner = checked(::openat(fd_, name.constData(), folderFlags));
  if (!inner.isOpen()) {
    return false;
  }
  // Results in the loop are ignored because anything left behind makes the final directory removal
  // fail.
  for (const QByteArray &innerName : inner.names()) {
    inner.remove(innerName);
  }
  return ::unlinkat(fd_, name.constData(), AT_REMOVEDIR) == 0;
}

QList<QByteArray> StoreFolder::names() const {
  QList<QByteArray> found;
  // closedir() closes the descriptor it was given, so the listing gets a duplicate and fd_ stays
  // open. Duplicates share one read position, hence the rewind before reading; without it a second
  // listing would start where the last one ended.
  const int copy = ::dup(fd_);
  DIR *listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (listing == nullptr) {
    if (copy >= 0) {
      ::close(copy);
    }
    return found;
  }
  ::rewinddir(listing);
  while (const dirent *entry = ::readdir(listing)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") {
      found << name;
    }
  }
  ::closedir(listing);
  return found;
}

void StoreFolder::sync() const {
  ::fsync(fd_);
}
