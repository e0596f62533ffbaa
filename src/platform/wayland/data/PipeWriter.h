// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// Writes bytes to a pipe another program reads, as fast as it reads them, without ever
// blocking the event loop; closes the pipe when all is written or the reader has gone,
// then deletes itself.
class PipeWriter : public QObject {
public:
  // Takes `fd` over.
  static void write(int fd, QByteArray bytes);

private:
  PipeWriter(int fd, QByteArray bytes);
  ~PipeWriter() override;
  PipeWriter(const PipeWriter &) = delete;
  PipeWriter &operator=(const PipeWriter &) = delete;

  // Writes what the pipe takes now; true once nothing more will be written.
  bool writeSome();
  void finish();

  int fd_;
  QByteArray bytes_;
  qsizetype written_ = 0;
  QSocketNotifier *notifier_ = nullptr;
};
