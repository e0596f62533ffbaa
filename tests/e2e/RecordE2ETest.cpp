// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// The probe's number, read from its 16 blocks (white for 1, lowest bit left) in the top half
// of a picture `width` wide: `luma(x, y)` gives a pixel's brightness.
template <class Luma> int frameNumber(int width, int height, Luma luma) {
  const int block = width / 16;
  int number = 0;
  for (int bit = 0; bit < 16; ++bit) {
    if (luma(bit * block + block / 2, height / 4) > 128) {
      number |= 1 << bit;
    }
  }
  return number;
}

struct Decoded {
  int width = 0;
  int height = 0;
  double duration = 0; // seconds, as the container tells
  std::vector<int> numbers;
  std::vector<double> times; // each frame's presentation time, seconds
  std::string problem;
};

// Every frame of a video file, through FFmpeg's own decoders.
Decoded decode(const std::string &path) {
  Decoded decoded;
  av_log_set_level(AV_LOG_FATAL); // a file cut short by a full disk ends in half a fragment
  AVFormatContext *format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    decoded.problem = "cannot open " + path;
    return decoded;
  }
  avformat_find_stream_info(format, nullptr);
  const AVCodec *codec = nullptr;
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (index < 0 || codec == nullptr) {
    decoded.problem = "no video stream";
    avformat_close_input(&format);
    return decoded;
  }
  AVStream *stream = format->streams[index];
  AVCodecContext *context = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(context, stream->codecpar);
  avcodec_open2(context, codec, nullptr);
  decoded.width = context->width;
  decoded.height = context->height;
  if (format->duration > 0) {
    decoded.duration = static_cast<double>(format->duration) / AV_TIME_BASE;
  }
  AVPacket *packet = av_packet_alloc();
  AVFrame *frame = av_frame_alloc();
  const auto take = [&] {
    while (avcodec_receive_frame(context, frame) == 0) {
      const uint8_t *plane = frame->data[0];
      const int stride = frame->linesize[0];
      // The first plane's brightness (H.264, VP9), or the green of 32-bit pixels (GIF).
      const bool rgb = frame->format == AV_PIX_FMT_BGRA || frame->format == AV_PIX_FMT_RGBA;
      decoded.numbers.push_back(frameNumber(frame->width, frame->height, [&](int x, int y) {
        return rgb ? plane[y * stride + x * 4 + 1] : plane[y * stride + x];
      }));
      decoded.times.push_back(static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream->time_base));
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == index) {
      avcodec_send_packet(context, packet);
      take();
    }
    av_packet_unref(packet);
  }
  avcodec_send_packet(context, nullptr);
  take();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&context);
  avformat_close_input(&format);
  return decoded;
}

// Each number once, one after the other: no frame lost, none twice.
void expectEveryNumberOnce(const Decoded &decoded) {
  ASSERT_FALSE(decoded.numbers.empty());
  for (size_t i = 1; i < decoded.numbers.size(); ++i) {
    EXPECT_EQ(decoded.numbers[i], decoded.numbers[i - 1] + 1) << "frame " << i;
  }
}

class RecordE2ETest : public ::testing::Test {
protected:
  static XSession::Options options() {
    XSession::Options o;
    o.width = 640;
    o.height = 400;
    return o;
  }

  // The probe's window over the whole screen, 10 frames a second.
  void showFrames() {
    ChildProcess &probe = session.start({XSession::binary("probe_frames"), "--area", "0,0,640,400", "--fps", "10"});
    ASSERT_TRUE(probe.waitForOutput("shown"));
  }

  int numberOnScreen() {
    const QImage screen = session.grab(0, 0, 640, 400);
    return frameNumber(640, 400, [&](int x, int y) { return qGray(screen.pixel(x, y)); });
  }

  std::vector<std::string> vistel(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv{XSession::binary("vistel"), "record"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }

  XSession session{options()};
};

// The probe paints 10 frames a second; recorded at 30, each frame is in the file once, on its
// own time, and the slots between them cost nothing.
TEST_F(RecordE2ETest, EveryPaintedFrameIsRecordedOnceOnItsTime) {
  showFrames();
  for (const char *format : {"mp4", "webm", "gif"}) {
    SCOPED_TRACE(format);
    const std::string output = session.file(std::string("area.") + format);
    const CommandResult result = session.run(vistel({"area", "--rect", "0,0,640,400", "--duration", "3", "--fps", "30",
                                                     "--format", format, "--output", output}),
                                             std::chrono::seconds(30));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, output + "\n");
    const Decoded decoded = decode(output);
    ASSERT_TRUE(decoded.problem.empty()) << decoded.problem;
    EXPECT_EQ(decoded.width, 640);
    EXPECT_EQ(decoded.height, 400);
    EXPECT_NEAR(decoded.duration, 3.0, 0.05);
    EXPECT_GE(decoded.numbers.size(), 25U) << "about 30 frames in 3 s";
    EXPECT_LE(decoded.numbers.size(), 32U) << "only the slots that changed are encoded";
    expectEveryNumberOnce(decoded);
    ASSERT_FALSE(decoded.times.empty());
    EXPECT_NEAR(decoded.times.front(), 0.0, 1e-6);
    // The first frame is what the screen showed at the start; the probe paints the next one
    // at any slot after it.
    for (size_t i = 2; i < decoded.times.size(); ++i) {
      const double gap = decoded.times[i] - decoded.times[i - 1];
      EXPECT_GT(gap, 0.05) << "frame " << i << ": painted 0.1 s apart";
      EXPECT_LT(gap, 0.17) << "frame " << i;
    }
    EXPECT_NE(result.err.find("0 dropped"), std::string::npos) << result.err;
  }
}

// Without a duration it records until told to stop, and the file is finished then.
TEST_F(RecordE2ETest, ASignalEndsTheRecordingWithAFinishedFile) {
  showFrames();
  const std::string output = session.file("until-stopped.mp4");
  ChildProcess &recording = session.start(vistel({"screen", "--output", output}));
  const int first = numberOnScreen();
  ASSERT_TRUE(waitUntil([&] { return numberOnScreen() >= first + 10; }, std::chrono::seconds(10)));
  recording.signal(SIGINT);
  ASSERT_EQ(recording.waitForExit(std::chrono::seconds(10)), 0) << recording.stderrText();
  const Decoded decoded = decode(output);
  ASSERT_TRUE(decoded.problem.empty()) << decoded.problem;
  EXPECT_GE(decoded.numbers.size(), 5U);
  expectEveryNumberOnce(decoded);
}

// A full disk stops it with one line and a non-zero exit; what was written before plays.
TEST_F(RecordE2ETest, AFullDiskKeepsWhatWasRecordedPlayable) {
  showFrames();
  const std::string disk = session.directory() + "/full";
  std::filesystem::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=12k") != 0) {
    GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << std::strerror(errno) << ")";
  }
  const std::string output = disk + "/full.mp4";
  const CommandResult result =
      session.run(vistel({"screen", "--fps", "10", "--duration", "60", "--output", output}), std::chrono::seconds(70));
  const std::string kept = session.file("kept.mp4");
  std::filesystem::copy_file(output, kept);
  ::umount2(disk.c_str(), MNT_DETACH);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(occurrences(result.err, "vistel: "), 1U) << result.err;
  EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
  const Decoded decoded = decode(kept);
  ASSERT_TRUE(decoded.problem.empty()) << decoded.problem;
  EXPECT_GE(decoded.numbers.size(), 5U) << "the fragments written before the disk filled";
  expectEveryNumberOnce(decoded);
}

// The X server going away mid-recording ends it with one line; the file plays up to there.
TEST_F(RecordE2ETest, TheServerGoingEndsTheRecordingWithAPlayableFile) {
  ChildProcess &server = session.start({"Xvfb", "-displayfd", "1", "-screen", "0", "320x200x24", "-nolisten", "tcp"});
  ASSERT_TRUE(waitUntil([&] { return server.stdoutText().find('\n') != std::string::npos; }));
  std::string number = server.stdoutText();
  number.erase(number.find('\n'));
  const std::vector<std::string> there{"DISPLAY=:" + number};
  ChildProcess &probe =
      session.start({XSession::binary("probe_frames"), "--area", "0,0,320,200", "--fps", "10"}, there);
  ASSERT_TRUE(probe.waitForOutput("shown"));
  const std::string output = session.file("server-gone.mp4");
  ChildProcess &recording = session.start(vistel({"screen", "--output", output}), there);
  // Some fragments on disk first (one a second).
  ASSERT_TRUE(waitUntil(
      [&] {
        std::error_code error;
        return std::filesystem::file_size(output, error) > 4000 && !error;
      },
      std::chrono::seconds(15)));
  server.signal(SIGKILL);
  ASSERT_EQ(recording.waitForExit(std::chrono::seconds(10)), 1) << recording.stderrText();
  EXPECT_NE(recording.stderrText().find("the display went away"), std::string::npos) << recording.stderrText();
  const Decoded decoded = decode(output);
  ASSERT_TRUE(decoded.problem.empty()) << decoded.problem;
  EXPECT_GE(decoded.numbers.size(), 5U);
  expectEveryNumberOnce(decoded);
}

} // namespace
