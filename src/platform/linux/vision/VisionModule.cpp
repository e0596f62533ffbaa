// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point of the vision module, the one symbol the program looks up in it.
#include "platform/linux/VisionEngine.h"
#include "platform/linux/vision/VisionPipeline.h"

extern "C" VisionEngine *vistel_make_vision_engine(const QString &language, const QString &dataPath, int threads) {
  return new VisionPipeline(language, dataPath, threads);
}
