// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/data/PipeWriter.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// write(2) without the SIGPIPE a reader that went away would raise: the signal is held
// back on this thread and taken if it came.
ssize_t writeQuietly(int fd, const char *data, size_t size) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  const ssize_t written = ::write(fd, data, size);
  const int error = errno;
  if (written < 0 && error == EPIPE) {
    const timespec none{};
    sigtimedwait(&pipeSignal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return written;
}

} // namespace

void PipeWriter::write(int fd, QByteArray bytes) {
  auto *writer = new PipeWriter(fd, std::move(bytes));
  if (writer->writeSome()) {
    writer->finish();
    return;
  }
  writer->notifier_ = new QSocketNotifier(fd, QSocketNotifier::Write, writer);
  QObject::connect(writer->notifier_, &QSocketNotifier::activated, writer, [writer] {
    if (writer->writeSome()) {
      writer->finish();
    }
  });
}

PipeWriter::PipeWriter(int fd, QByteArray bytes) : fd_(fd), bytes_(std::move(bytes)) {
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

PipeWriter::~PipeWriter() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool PipeWriter::writeSome() {
  while (written_ < bytes_.size()) {
    const ssize_t written = writeQuietly(fd_, bytes_.constData() + written_, size_t(bytes_.size() - written_));
    if (written > 0) {
      written_ += written;
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      // Full for now, or the reader is gone.
      return written < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
    }
  }
  return true;
}

void PipeWriter::finish() {
  close(fd_);
  fd_ = -1;
  if (notifier_ != nullptr) {
    notifier_->setEnabled(false);
    deleteLater();
  } else {
    delete this;
  }
}
