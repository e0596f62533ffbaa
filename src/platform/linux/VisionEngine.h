// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"

#include <QImage>
#include <QString>
#include <functional>

// One recognition, start to end, on the calling thread. The engine lives in a module of its
// own (Tesseract, ZXing and their libraries), loaded only when text is first recognized, so
// an instance that never reads text does not carry them.
class VisionEngine {
public:
  virtual ~VisionEngine() = default;
  // `pause` is called now and then during the work (before each line of text), from each
  // thread the engine reads on; it may block the recognition for as long as it wants.
  using PausePoint = std::function<void()>;
  virtual VisionObservations run(const QImage &image, const PausePoint &pause) = 0;
};

// The module's entry point, looked up by this name.
inline constexpr const char *makeVisionEngineSymbol = "vistel_make_vision_engine";
// `threads`: how many threads one recognition may read on at once (their priority is the caller's).
using MakeVisionEngine = VisionEngine *(const QString &language, const QString &dataPath, int threads);
