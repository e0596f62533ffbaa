// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "record/ScreenRecorder.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

ScreenRecorder::ScreenRecorder(MainQueue &queue, ScreenStream &stream, VideoEncoder &encoder, int fps)
    : queue_(queue), stream_(stream), encoder_(encoder), fps_(std::max(1, fps)) {}

ScreenRecorder::~ScreenRecorder() {
  if (next_) {
    next_->cancel();
  }
  if (deadline_) {
    deadline_->cancel();
  }
}

int64_t ScreenRecorder::slotAt(double time) const {
  // A hair of slack: a tick due exactly on a slot may read the clock a little before it.
  return static_cast<int64_t>(std::floor((time - startTime_) * fps_ + 1e-6));
}

void ScreenRecorder::start(std::optional<double> duration, std::function<void(const Summary &)> done) {
  done_ = std::move(done);
  recording_ = true;
  startTime_ = queue_.now();
  if (duration) {
    endSlot_ = std::max<int64_t>(1, std::llround(*duration * fps_));
    deadline_ = queue_.postAfter(*duration, [this] { stop(); });
  }
  tick();
}

void ScreenRecorder::stop() {
  if (recording_) {
    end(std::nullopt);
  }
}

void ScreenRecorder::tick() {
  const int64_t slot = slotAt(queue_.now());
  if (lastSlot_ && slot <= *lastSlot_) {
    scheduleNext(); // early: that slot is read already
    return;
  }
  if (endSlot_ && slot >= *endSlot_) {
    return; // the deadline ends it
  }
  const int64_t skipped = lastSlot_ ? slot - *lastSlot_ - 1 : 0;
  lastSlot_ = slot;
  switch (stream_.read(queue_.now(), frame_)) {
  case ScreenStream::Read::unchanged:
    // Nothing changed in the slots passed over either: damage gathers until it is read.
    summary_.unchanged += 1 + skipped;
    break;
  case ScreenStream::Read::missed:
    summary_.dropped += 1 + skipped;
    qWarning().noquote() << QStringLiteral("Recording: frame %1 could not be copied in time (%2 dropped so far)")
                                .arg(slot)
                                .arg(summary_.dropped);
    break;
  case ScreenStream::Read::ended:
    end(QStringLiteral("the display went away"));
    return;
  case ScreenStream::Read::changed:
    if (skipped > 0) {
      // Late by `skipped` slots: what the screen showed in them is lost.
      summary_.dropped += skipped;
      qWarning().noquote() << QStringLiteral("Recording: %1 frames before frame %2 came too late to copy (%3 dropped "
                                             "so far)")
                                  .arg(skipped)
                                  .arg(slot)
                                  .arg(summary_.dropped);
    }
    if (std::optional<QString> problem = encoder_.add(frame_.image, slot)) {
      end(std::move(problem));
      return;
    }
    encodedSlot_ = slot;
    ++summary_.encoded;
    break;
  }
  scheduleNext();
}

void ScreenRecorder::scheduleNext() {
  // Due at the start of the next slot, on the recording's own grid: timer jitter never adds up.
  const double due = startTime_ + static_cast<double>(*lastSlot_ + 1) / fps_;
  next_ = queue_.postAfter(std::max(0.0, due - queue_.now()), [this] { tick(); });
}

void ScreenRecorder::end(std::optional<QString> error) {
  recording_ = false;
  if (next_) {
    next_->cancel();
  }
  if (deadline_) {
    deadline_->cancel();
  }
  // The nearest slot boundary, never past the duration (its timer may fire a little late).
  int64_t reached = std::llround((queue_.now() - startTime_) * fps_);
  if (endSlot_) {
    reached = std::min(reached, *endSlot_);
  }
  const int64_t last = std::max(reached, encodedSlot_ ? *encodedSlot_ + 1 : 0);
  std::optional<QString> finished = encoder_.finish(last);
  if (!error) {
    error = std::move(finished);
  }
  summary_.seconds = encodedSlot_ ? static_cast<double>(last) / fps_ : 0;
  summary_.error = std::move(error);
  qInfo().noquote() << QStringLiteral("Recorded %1 s: %2 frames encoded, %3 unchanged, %4 dropped%5")
                           .arg(summary_.seconds, 0, 'f', 2)
                           .arg(summary_.encoded)
                           .arg(summary_.unchanged)
                           .arg(summary_.dropped)
                           .arg(summary_.error ? QStringLiteral(" (ended: %1)").arg(*summary_.error) : QString());
  if (auto done = std::move(done_)) {
    done_ = nullptr;
    done(summary_);
  }
}
