// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/PictureDecoder.h"

// Declines every file, so that Qt's reader reads it, unless a test gives the picture to
// answer with; counts the files offered.
class FakePictureDecoder : public PictureDecoder {
public:
  std::optional<QImage> png(const QByteArray & /*file*/) override {
    ++offered;
    return answer;
  }

  int offered = 0;
  std::optional<QImage> answer;
};
