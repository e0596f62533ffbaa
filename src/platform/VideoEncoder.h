// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

// A video file written as it goes: frames on a grid of slots (1/fps of a second each). A frame
// stays on screen until the next one, so a screen that does not change costs no frames.
class VideoEncoder {
public:
  virtual ~VideoEncoder() = default;
  // Adds `image` (the frame size the file was opened with), shown from `slot` on; slots only
  // grow. The text says why the file cannot take it (a full disk); the file is then ended.
  virtual std::optional<QString> add(const QImage &image, int64_t slot) = 0;
  // Ends the file with the last frame shown until `endSlot`; what was written stays playable
  // even when this fails.
  virtual std::optional<QString> finish(int64_t endSlot) = 0;
};
