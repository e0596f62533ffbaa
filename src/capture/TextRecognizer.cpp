// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/TextRecognizer.h"

#include "platform/MainQueue.h"
#include "platform/VisionService.h"

#include <atomic>
#include <memory>

namespace TextRecognizer {

// Starts the recognition; the service's callback reduces the observations to plain output on its
// own thread, then posts that to the main queue, where the completion runs. The flag and the
// completion are shared by copies of the callback, so only the first answer gets through. The
// queue is held by reference and must outlive the recognition.
void recognize(const QImage &image, VisionService &vision, MainQueue &mainQueue,
               std::function<void(Output)> completion) {
  const ImageBox box{image};
  // The service promises one answer; the flag keeps the caller safe from a second one.
  auto resumed = std::make_shared<std::atomic<bool>>(false);
  auto resume = std::make_shared<std::function<void(Output)>>(std::move(completion));
  vision.recognize(box.image, [&mainQueue, resumed, resume](const VisionObservations &observations) {
    if (resumed->exchange(true)) {
      return;
    }
    mainQueue.postFromAnyThread([resume, output = outputFrom(observations)] { (*resume)(output); });
  });
}

Output outputFrom(const VisionObservations &observations) {
  QStringList lines;
  for (const auto &line : observations.textLines) {
    if (line) {
      lines.append(*line);
    }
  }
  Output output;
  // Skipped lines leave no gap: "a", no reading, "b" becomes two lines.
  output.text = lines.join(QLatin1Char('\n'));
  for (const auto &code : observations.codes) {
    if (code) {
      output.codes.append(*code);
    }
  }
  return output;
}

} // namespace TextRecognizer
