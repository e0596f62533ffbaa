// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <optional>

// Cuts the byte stream of an instance channel into its frames, one JSON text per line:
// bytes go in as they arrive, whole lines come out without their newline. A line that
// grows past `maximumLength` bytes makes the stream unreadable from then on.
class InstanceFrameReader {
public:
  explicit InstanceFrameReader(qsizetype maximumLength) : maximumLength_(maximumLength) {}

  void append(const char *data, qsizetype size);
  // The next whole line, or none until more bytes arrive (or ever, once overlong).
  std::optional<QByteArray> next();
  bool overlong() const { return overlong_; }

private:
  qsizetype maximumLength_;
  QByteArray buffer_;
  qsizetype scanned_ = 0; // bytes of the buffer known to hold no newline
  bool overlong_ = false;
};
