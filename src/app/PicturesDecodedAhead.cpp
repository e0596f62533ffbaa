// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PicturesDecodedAhead.h"

#include <QFile>

// Runs one task per file and matches the results by content; the destructor waits because the
// tasks use decoder_ through this.
PicturesDecodedAhead::~PicturesDecodedAhead() {
  for (const std::shared_future<Decoded> &decoded : ahead_) {
    decoded.wait();
  }
}

void PicturesDecodedAhead::decodeAhead(const QString &path) {
  ahead_.push_back(std::async(std::launch::async, [this, path]() -> Decoded {
                     QFile file(path);
                     if (!file.open(QIODevice::ReadOnly)) {
                       return {};
                     }
                     QByteArray bytes = file.readAll();
                     std::optional<QImage> picture = decoder_.png(bytes);
                     return {std::move(bytes), std::move(picture)};
                   }).share());
}

std::optional<QImage> PicturesDecodedAhead::png(const QByteArray &file) {
  for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
    // get() blocks until this task is done, even when it turns out to hold another file.
    const Decoded &decoded = it->get();
    // A file changed since it was read ahead is decoded again, as it is now.
    if (decoded.first.size() == file.size() && decoded.first == file) {
      // Copied out before erase(), which destroys what decoded refers to. Each result therefore
      // serves one reader.
      std::optional<QImage> picture = decoded.second;
      ahead_.erase(it);
      return picture;
    }
  }
  return decoder_.png(file);
}
