// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/CaptureFiles.h"

// Capture files as the file system lists them.
class DirectoryCaptureFiles : public CaptureFiles {
public:
  std::vector<IndexedFile> picturesIn(const QString &folder) const override;
  std::optional<IndexedFile> stamp(const QString &path) const override;
};
