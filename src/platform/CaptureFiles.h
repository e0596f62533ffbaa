// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/CaptureIndexStore.h"

#include <optional>
#include <vector>

// The picture files of a folder, with their sizes and times, as the index compares them.
class CaptureFiles {
public:
  virtual ~CaptureFiles() = default;
  // The PNG and JPEG files directly in `folder`, hidden ones aside; `captured` is the
  // modification time.
  virtual std::vector<IndexedFile> picturesIn(const QString &folder) const = 0;
  // One file now, or none when it is gone.
  virtual std::optional<IndexedFile> stamp(const QString &path) const = 0;
};
