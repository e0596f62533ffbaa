// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/PictureDecoder.h"

#include <QString>
#include <future>
#include <utility>
#include <vector>

// Reads and decodes the PNG files a command is about to open on threads of their own, while
// the program starts; the first reader of the same bytes takes the picture instead of
// decoding it again. Every other file goes to the decoder as before.
class PicturesDecodedAhead : public PictureDecoder {
public:
  explicit PicturesDecodedAhead(PictureDecoder &decoder) : decoder_(decoder) {}
  ~PicturesDecodedAhead() override;
  PicturesDecodedAhead(const PicturesDecodedAhead &) = delete;
  PicturesDecodedAhead &operator=(const PicturesDecodedAhead &) = delete;

  // Starts on the file at `path`; a file that is missing or unreadable is simply not ready.
  void decodeAhead(const QString &path);
  std::optional<QImage> png(const QByteArray &file) override;

private:
  using Decoded = std::pair<QByteArray, std::optional<QImage>>;
  PictureDecoder &decoder_;
  std::vector<std::shared_future<Decoded>> ahead_;
};
