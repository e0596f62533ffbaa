// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DurableFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <sys/stat.h>

// A folder of this user's alone (mode 0700), opened without following a link: whatever is read,
// written or removed in it is named relative to it, so no link inside can send it elsewhere.
// Files are written whole (DurableFile), mode 0600.
class StoreFolder {
public:
  StoreFolder() = default;
  StoreFolder(StoreFolder &&other) noexcept;
  StoreFolder &operator=(StoreFolder &&other) noexcept;
  StoreFolder(const StoreFolder &) = delete;
  StoreFolder &operator=(const StoreFolder &) = delete;
  ~StoreFolder();

  // The folder at `path` (its parents may be links: they are the user's own), created when asked.
  static StoreFolder open(const QString &path, bool create);
  // The folder `name` in this one.
  StoreFolder child(const QByteArray &name, bool create) const;

  bool isOpen() const { return fd_ >= 0; }
  int error() const { return error_; } // errno of the failed open
  int fd() const { return fd_; }

  // A regular file of this user's of at most `limit` bytes (errno in `error` otherwise; EFBIG when larger).
  std::optional<QByteArray> read(const QByteArray &name, qint64 limit, int &error) const;
  // The file `name` opened to read, or -1: never a link, and nothing waits on a pipe.
  int openFile(const QByteArray &name) const;
  // The whole of the regular file open as `fd` (not taken over), if at most `limit` bytes.
  static std::optional<QByteArray> readOpened(int fd, qint64 limit, int &error);
  // Up to `count` bytes from where `fd` stands; fewer at the end of the file, none on an error
  // (errno in `error`).
  static std::optional<QByteArray> readUpTo(int fd, qint64 count, int &error);
  DurableFile::Outcome write(const QByteArray &name, const QByteArray &data) const;
  std::optional<struct stat> status(const QByteArray &name) const;
  bool rename(const QByteArray &from, const QByteArray &to) const;
  // Swaps two names at once.
  bool exchange(const QByteArray &one, const QByteArray &other) const;
  // Links a regular file of `from` into this folder.
  bool linkFrom(const StoreFolder &from, const QByteArray &name) const;
  // Removes `name` and what it holds; a link is removed, never followed.
  bool remove(const QByteArray &name) const;
  QList<QByteArray> names() const;
  void sync() const;

private:
  static StoreFolder checked(int fd);

  int fd_ = -1;
  int error_ = 0;
};
