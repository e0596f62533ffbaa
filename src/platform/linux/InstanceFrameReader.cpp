// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/InstanceFrameReader.h"

// Gathers received bytes in buffer_ and cuts them at newlines. next() starts searching at
// scanned_, so a line arriving in many pieces is not searched again from its start; an overlong
// line empties the buffer and stops both methods for good.
void InstanceFrameReader::append(const char *data, qsizetype size) {
  if (overlong_ || size <= 0) {
    return;
  }
  buffer_.append(data, size);
}

std::optional<QByteArray> InstanceFrameReader::next() {
  if (overlong_) {
    return std::nullopt;
  }
  const qsizetype end = buffer_.indexOf('\n', scanned_);
  if (end < 0) {
    scanned_ = buffer_.size();
    if (scanned_ > maximumLength_) {
      overlong_ = true;
      buffer_.clear();
      scanned_ = 0;
    }
    return std::nullopt;
  }
  // A line of exactly maximumLength_ bytes still passes, as its newline is not counted.
  if (end > maximumLength_) {
    overlong_ = true;
    buffer_.clear();
    scanned_ = 0;
    return std::nullopt;
  }
  QByteArray line = buffer_.left(end);
  buffer_.remove(0, end + 1);
  scanned_ = 0;
  return line;
}
