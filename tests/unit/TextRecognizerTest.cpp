// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/TextRecognizer.h"
#include "QtPrinters.h"
#include "fake/FakeDesktop.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using TextRecognizer::Output;

QString line(const char *text) {
  return QString::fromUtf8(text);
}

// A line without a reading leaves no gap: Hello, none, World becomes two lines, not three. Codes
// keep their order and their duplicates, so the same link found twice is returned twice.
TEST(TextRecognizerOutput, JoinsLinesWithLineFeedsAndSkipsWhatHasNoReading) {
  VisionObservations observations;
  observations.textLines = {line("Hello"), std::nullopt, line("World")};
  observations.codes = {line("https://example.org"), std::nullopt, line("https://example.org")};
  const Output output = TextRecognizer::outputFrom(observations);
  EXPECT_EQ(output.text, line("Hello\nWorld"));
  EXPECT_EQ(output.codes, QStringList({line("https://example.org"), line("https://example.org")}));
}

// Findings that have no reading count the same as no findings at all, so a caller has one empty
// case to handle.
TEST(TextRecognizerOutput, NothingFoundGivesEmptyOutput) {
  EXPECT_EQ(TextRecognizer::outputFrom({}), Output());
  VisionObservations unreadable;
  unreadable.textLines = {std::nullopt};
  unreadable.codes = {std::nullopt};
  EXPECT_EQ(TextRecognizer::outputFrom(unreadable), Output());
}

TEST(TextRecognizerRecognize, ReturnsOnTheMainQueueOnlyAfterTheServiceAnswers) {
  FakeDesktop fake;
  QImage image(4, 4, QImage::Format_RGB32);
  std::vector<Output> outputs;
  TextRecognizer::recognize(image, fake.vision, fake.queue, [&](Output output) { outputs.push_back(output); });
  // The request reaches the service before recognize() returns, without a turn of the queue.
  ASSERT_EQ(fake.vision.images.size(), 1U);
  EXPECT_EQ(fake.vision.images[0].size(), image.size());
  // Running the queue before the answer shows that no completion was posted early.
  fake.queue.runPending();
  EXPECT_TRUE(outputs.empty());

  // The answer comes from the service's own thread and waits for the main queue.
  std::thread worker([&] { fake.vision.finish({{line("Hi")}, {}}); });
  worker.join();
  // The service has answered by now, yet the callback must not have run on its thread; it waits
  // for the next run of the queue.
  EXPECT_TRUE(outputs.empty());
  fake.queue.runPending();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_EQ(outputs[0].text, line("Hi"));
}

TEST(TextRecognizerRecognize, ResumesExactlyOnceEvenIfTheServiceAnswersTwice) {
  FakeDesktop fake;
  int calls = 0;
  TextRecognizer::recognize(QImage(2, 2, QImage::Format_RGB32), fake.vision, fake.queue,
                            [&](const Output &) { ++calls; });
  // Both answers are in before the queue runs, so a second completion would show up in the count.
  fake.vision.finishTwice({});
  fake.queue.runPending();
  EXPECT_EQ(calls, 1);
}

} // namespace
