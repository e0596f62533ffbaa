// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VideoEncoder.h"

#include <vector>

// Remembers the slots of the frames it was given and where the file ended; fails a write
// from the given frame on, as a full disk does.
class FakeVideoEncoder : public VideoEncoder {
public:
  std::vector<int64_t> slots;
  std::optional<int64_t> endSlot;
  std::optional<size_t> failFromFrame;

  std::optional<QString> add(const QImage & /*image*/, int64_t slot) override {
    if (failFromFrame && slots.size() >= *failFromFrame) {
      return QStringLiteral("No space left on device");
    }
    slots.push_back(slot);
    return std::nullopt;
  }
  std::optional<QString> finish(int64_t end) override {
    endSlot = end;
    return std::nullopt;
  }
};
