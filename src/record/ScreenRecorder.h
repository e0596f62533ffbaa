// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/MainQueue.h"
#include "platform/ScreenStream.h"
#include "platform/VideoEncoder.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// Records a screen stream into a video at a steady rate on the main queue's clock. A slot
// whose area did not change is not copied nor encoded (the frame before lasts longer); a
// frame that could not be copied in time is counted as dropped and logged, never lost
// silently.
class ScreenRecorder {
public:
  struct Summary {
    int64_t encoded = 0;          // frames written to the file
    int64_t unchanged = 0;        // slots where nothing changed
    int64_t dropped = 0;          // changed frames that could not be copied in time
    double seconds = 0;           // the length of the video
    std::optional<QString> error; // why it ended early (a full disk, the display gone)
  };

  ScreenRecorder(MainQueue &queue, ScreenStream &stream, VideoEncoder &encoder, int fps);
  ~ScreenRecorder();
  ScreenRecorder(const ScreenRecorder &) = delete;
  ScreenRecorder &operator=(const ScreenRecorder &) = delete;

  // Starts at once; `done` runs once, when the duration is over, stop() is called or a fault
  // ends it, with the file finished.
  void start(std::optional<double> duration, std::function<void(const Summary &)> done);
  void stop();
  bool isRecording() const { return recording_; }
  const Summary &summary() const { return summary_; }

private:
  void tick();
  void scheduleNext();
  void end(std::optional<QString> error);
  int64_t slotAt(double time) const;

  MainQueue &queue_;
  ScreenStream &stream_;
  VideoEncoder &encoder_;
  int fps_;
  double startTime_ = 0;
  std::optional<int64_t> lastSlot_;    // the slot read last
  std::optional<int64_t> endSlot_;     // from the duration
  std::optional<int64_t> encodedSlot_; // the slot of the frame written last
  bool recording_ = false;
  Summary summary_;
  StreamFrame frame_;
  WorkItemRef next_;
  WorkItemRef deadline_;
  std::function<void(const Summary &)> done_;
};
