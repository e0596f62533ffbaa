// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/SensitiveTextSearch.h"

#include "platform/MainQueue.h"
#include "platform/VisionService.h"

#include <atomic>
#include <memory>

namespace SensitiveTextSearch {

void run(const QImage &picture, VisionService &vision, MainQueue &mainQueue,
         std::function<void(std::vector<SensitiveTextDetector::Hit>)> done) {
  auto answered = std::make_shared<std::atomic<bool>>(false);
  auto deliver = std::make_shared<std::function<void(std::vector<SensitiveTextDetector::Hit>)>>(std::move(done));
  vision.recognize(picture, [&mainQueue, answered, deliver](const VisionObservations &observations) {
    if (answered->exchange(true)) {
      return;
    }
    // On the service's thread: the detector's expressions never hold up the window.
    std::vector<SensitiveTextDetector::Hit> hits = SensitiveTextDetector::find(observations.words);
    mainQueue.postFromAnyThread([deliver, hits = std::move(hits)] { (*deliver)(hits); });
  });
}

} // namespace SensitiveTextSearch
