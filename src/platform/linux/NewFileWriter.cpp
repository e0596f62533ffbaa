/*
 * Creates a file under a name that must still be free and reports whether it was written, the name
 * was taken or something failed. writeNewFileAtomically fills a temporary file through writeAll,
 * gives it the mode from fileMode, syncs it and only then moves it to the target name. System
 * calls report through errno, so the value is copied before a cleanup call can overwrite it. Once
 * the temporary file exists, each way out either turns it into the target or unlinks it.
 */
#include "platform/linux/NewFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// The umask is readable only by replacing it, so it is restored straight away. A mask of 027 gives
// 0640.
mode_t fileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const QByteArray &data) {
  const char *at = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    // write may take fewer bytes than offered, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // Zero counts as a failure too, since retrying without progress could loop forever.
    if (n <= 0) {
      return false;
    }
    at += n;
    left -= n;
  }
  return true;
}

} // namespace

Workspace::WriteResult writeNewFileAtomically(const QString &path, const QByteArray &data) {
  using Status = Workspace::WriteResult::Status;
  const QFileInfo info(path);
  const QByteArray target = QFile::encodeName(path);
  // The link test catches a link without a target, which exists reports as absent.
  if (QFileInfo::exists(path) || info.isSymLink()) {
    return {Status::nameTaken, {}};
  }
  QByteArray temporary =
      QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
  // mkostemp replaces the X's inside the buffer, so `temporary` holds the real name from here on.
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    return {Status::failed, reason(errno)};
  }
  // mkostemp creates the file with mode 0600, hence the fchmod. The chain stops at the first
  // failure, so errno still belongs to that step when it is saved below.
  const bool written = writeAll(fd, data) && fchmod(fd, fileMode()) == 0 && fdatasync(fd) == 0;
  const int writeError = errno;
  // close comes first in the condition so that it runs in either case. Its own error also counts
  // as a failed write, but an earlier error takes precedence in the report.
  if (::close(fd) != 0 || !written) {
    const int error = written ? errno : writeError;
    ::unlink(temporary.constData());
    return {Status::failed, reason(error)};
  }
  if (renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
    return {Status::written, {}};
  }
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // A file system without no-replace renames: a hard link fails the same way on a taken name.
    if (::link(temporary.constData(), target.constData()) == 0) {
      ::unlink(temporary.constData());
      return {Status::written, {}};
    }
    // The error of link replaces that of the rename, so a name found taken here also ends as
    // nameTaken.
    error = errno;
  }
  ::unlink(temporary.constData());
  if (error == EEXIST) {
    return {Status::nameTaken, {}};
  }
  return {Status::failed, reason(error)};
}
