// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenStream.h"

#include <deque>
#include <functional>
#include <vector>

// A stream that answers reads from a script: each read takes the next answer (unchanged once
// the script is over) and remembers when it was read.
class FakeScreenStream : public ScreenStream {
public:
  std::deque<Read> script;
  std::vector<double> readTimes;
  std::function<void(size_t read)> onRead; // after each read, counted from 0

  QSize frameSize() const override { return {4, 2}; }
  Read read(double now, StreamFrame &frame) override {
    readTimes.push_back(now);
    const Read answer = script.empty() ? Read::unchanged : script.front();
    if (!script.empty()) {
      script.pop_front();
    }
    if (answer == Read::changed) {
      frame.image = QImage(frameSize(), QImage::Format_RGB32);
      frame.image.fill(static_cast<uint>(readTimes.size()));
      frame.timestamp = now;
      frame.damage = QRect(QPoint(), frameSize());
    }
    if (onRead) {
      onRead(readTimes.size() - 1);
    }
    return answer;
  }
};
