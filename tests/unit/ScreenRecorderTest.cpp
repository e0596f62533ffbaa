// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "record/ScreenRecorder.h"
#include "fake/FakeMainQueue.h"
#include "fake/FakeScreenStream.h"
#include "fake/FakeVideoEncoder.h"

#include <gtest/gtest.h>

namespace {

using Read = ScreenStream::Read;
// Checks the pacing of a screen recording on a fake clock, with a scripted stream as the source
// and a fake encoder that notes the slots it is given. Time is divided into slots of 1/fps, here
// 0.1 s, and the recorder reads the stream once per slot unless the main thread holds it up. What
// a read returns decides whether the slot is encoded, counted as unchanged or counted as dropped,
// or whether the recording ends. The table covers recordings that end by themselves, and the two
// tests after it cover an explicit stop.
constexpr int fps = 10;

// One scripted recording and its expected outcome. Reads and frames are numbered from 0, and the
// duration is in seconds. In each row the encoded, unchanged and dropped slots add up to the end
// slot, so a new row should keep that sum.
struct Case {
  const char *name;
  std::deque<Read> script;
  double duration;
  std::optional<size_t> stallAfterRead; // the main thread busy for 0.25 s after that read
  std::optional<size_t> diskFullFromFrame;
  std::vector<int64_t> encodedSlots;
  int64_t endSlot;
  int64_t unchanged;
  int64_t dropped;
  bool endsWithError;
};

// GoogleTest finds this overload through the type's namespace and prints the case name on a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const Case &test, std::ostream *out) {
  *out << test.name;
}

// One letter per read keeps a script legible as a row of slots in the table.
const Read c = Read::changed, u = Read::unchanged, m = Read::missed, e = Read::ended;

// In the late cases, read 1 happens at 0.1 s and the stall moves the clock to about 0.35 s, so the
// next read belongs to slot 3. If it finds a change, slot 2 counts as dropped and the encoded
// slots are 0, 1, 3 and 4. If it finds none, slots 2, 3 and 4 all count as unchanged. With the
// disk full from frame 2, frames 0 and 1 remain and the end slot is 2, although the duration would
// have reached slot 10.
const Case cases[] = {
    {"every slot changed", {c, c, c, c, c}, 0.5, {}, {}, {0, 1, 2, 3, 4}, 5, 0, 0, false},
    {"unchanged slots are not encoded", {c, u, u, c, u}, 0.5, {}, {}, {0, 3}, 5, 3, 0, false},
    {"a missed copy is counted dropped", {c, m, c}, 0.3, {}, {}, {0, 2}, 3, 0, 1, false},
    {"late with a change: the slots passed over are dropped", {c, c, c, c}, 0.5, 1, {}, {0, 1, 3, 4}, 5, 0, 1, false},
    {"late without a change: nothing was lost", {c, c, u, u}, 0.5, 1, {}, {0, 1}, 5, 3, 0, false},
    {"a full disk ends it with what was written", {c, c, c, c}, 1.0, {}, 2, {0, 1}, 2, 0, 0, true},
    {"the display going ends it", {c, c, e}, 1.0, {}, {}, {0, 1}, 2, 0, 0, true},
};

class ScreenRecorderPacing : public testing::TestWithParam<Case> {};

TEST_P(ScreenRecorderPacing, EncodesChangedSlotsAndCountsTheRest) {
  const Case &test = GetParam();
  FakeMainQueue queue;
  FakeScreenStream stream;
  FakeVideoEncoder encoder;
  stream.script = test.script;
  stream.onRead = [&](size_t read) {
    // An empty optional never equals a read number, so cases without a stall pass through
    // untouched.
    if (test.stallAfterRead == read) {
      queue.stall(0.25);
    }
  };
  encoder.failFromFrame = test.diskFullFromFrame;
  ScreenRecorder recorder(queue, stream, encoder, fps);
  std::optional<ScreenRecorder::Summary> summary;
  recorder.start(test.duration, [&](const ScreenRecorder::Summary &done) { summary = done; });
  // Runs one second past the duration, so an ending that fails to come by itself shows up as a
  // missing summary.
  queue.advance(test.duration + 1);
  ASSERT_TRUE(summary) << "it ends by itself";
  EXPECT_EQ(encoder.slots, test.encodedSlots);
  EXPECT_EQ(encoder.endSlot, test.endSlot);
  EXPECT_EQ(summary->encoded, static_cast<int64_t>(test.encodedSlots.size()));
  EXPECT_EQ(summary->unchanged, test.unchanged);
  EXPECT_EQ(summary->dropped, test.dropped);
  EXPECT_EQ(summary->error.has_value(), test.endsWithError);
  // The length follows from the end slot and not from the requested duration: a recording of 1.0 s
  // that fails at slot 2 reports 0.2 s.
  EXPECT_DOUBLE_EQ(summary->seconds, static_cast<double>(test.endSlot) / fps);
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_EQ(queue.pendingCount(), 0U) << "no timer outlives the recording";
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenRecorderPacing, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &param) {
                           // GoogleTest does not accept spaces or punctuation in a test name, so
                           // these become underscores. Names must also stay distinct after the
                           // replacement.
                           std::string name = param.param.name;
                           for (char &ch : name) {
                             // The cast matters because isalnum is undefined for a negative char.
                             ch = std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
                           }
                           return name;
                         });

TEST(ScreenRecorder, ReadsOnTheSlotGridAndStopsWhereAsked) {
  FakeMainQueue queue;
  FakeScreenStream stream;
  FakeVideoEncoder encoder;
  stream.script = {c, u, c};
  ScreenRecorder recorder(queue, stream, encoder, fps);
  std::optional<ScreenRecorder::Summary> summary;
  recorder.start(std::nullopt, [&](const ScreenRecorder::Summary &done) { summary = done; });
  // Reads fall at 0, 0.1, 0.2 and 0.3 s, which makes four, one more than the script holds; the
  // fourth adds no frame. The stop at 0.33 s is 3.3 slots in, so the end slot is 3.
  queue.advance(0.33);
  EXPECT_FALSE(summary) << "no duration: it records until stopped";
  recorder.stop();
  // The queue is not turned after the stop, so the summary has to be delivered from within the
  // stop itself.
  ASSERT_TRUE(summary);
  ASSERT_EQ(stream.readTimes.size(), 4U);
  for (size_t i = 0; i < stream.readTimes.size(); ++i) {
    EXPECT_NEAR(stream.readTimes[i], static_cast<double>(i) / fps, 1e-9) << "read " << i;
  }
  EXPECT_EQ(encoder.slots, (std::vector<int64_t>{0, 2}));
  EXPECT_EQ(encoder.endSlot, 3) << "the last frame lasts until the stop, to the nearest slot";
  recorder.stop();
  EXPECT_EQ(encoder.endSlot, 3) << "a second stop does nothing";
}

TEST(ScreenRecorder, StoppedBeforeItsDurationEndsAtTheStop) {
  FakeMainQueue queue;
  FakeScreenStream stream;
  FakeVideoEncoder encoder;
  stream.script = {c, c};
  ScreenRecorder recorder(queue, stream, encoder, fps);
  std::optional<ScreenRecorder::Summary> summary;
  recorder.start(10.0, [&](const ScreenRecorder::Summary &done) { summary = done; });
  // Well short of the 10 s asked for, so the timer for the duration is still waiting when the stop
  // comes. At 0.4 s the end slot is 4, although the last change was in slot 1.
  queue.advance(0.4);
  recorder.stop();
  ASSERT_TRUE(summary);
  EXPECT_EQ(encoder.endSlot, 4);
  EXPECT_DOUBLE_EQ(summary->seconds, 0.4);
  EXPECT_EQ(queue.pendingCount(), 0U) << "the duration's timer is gone too";
}

} // namespace
