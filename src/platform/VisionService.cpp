// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/VisionService.h"

#include <memory>

// Decodes the picture first, so an unreadable file completes with `std::nullopt` inside this call,
// while a readable one completes whenever `recognize` does.
void VisionService::recognizeFile(const QString &path, FileCompletion done) {
  const QImage image(path);
  if (image.isNull()) {
    done(std::nullopt);
    return;
  }
  auto shared = std::make_shared<FileCompletion>(std::move(done));
  recognize(image, [shared](VisionObservations observations) { (*shared)(std::move(observations)); });
}
