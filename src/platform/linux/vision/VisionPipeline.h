// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/linux/VisionEngine.h"
#include "platform/linux/vision/BandedTextReader.h"

#include <QImage>

// One recognition, start to end, on the calling thread: codes first, then the text of the
// image with the codes blanked out, so a code's pattern never comes back as text. With more
// than one thread, a large image's text is read in bands on that many threads at once.
class VisionPipeline : public VisionEngine {
public:
  explicit VisionPipeline(const QString &language = QStringLiteral("eng"), const QString &dataPath = {},
                          int threads = 1);

  VisionObservations run(const QImage &image, const PausePoint &pause) override;
  VisionObservations run(const QImage &image) {
    return run(image, [] {});
  }
  bool canReadText() const { return text_.isReady(); }

  // Screens show text at about 96 pixels per inch before scaling.
  static constexpr int screenPixelsPerInch = 96;

private:
  BandedTextReader text_;
};
