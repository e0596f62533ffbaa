// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real recognizer, Tesseract and ZXing, on pictures the tests draw. Kept to a few strong
// cases: each Tesseract run costs a tenth of a second.
#include "platform/linux/vision/VisionPipeline.h"
#include "QtPrinters.h"
#include "capture/TextRecognizer.h"
#include "fake/FakeMainQueue.h"
#include "fixtures/RecognitionFixtures.h"
#include "platform/linux/LinuxVisionService.h"
#include "platform/linux/vision/TextBands.h"
#include "platform/linux/vision/TextImagePreparer.h"

#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <sched.h>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace RecognitionFixtures;
using TextRecognizer::Output;

// Draws text and QR codes into images, reads them through the pipeline and compares the recognized
// text and payloads with what was drawn. Two fixtures keep their pipelines in static members
// shared by the tests of a suite; the second holds two, so one picture can be read by one thread
// and by two and the results compared. The LinuxVisionService tests get their answers from another
// thread, so promises make the test wait before it reads what a callback wrote. The last tests
// check TextImagePreparer by itself, the step that bandsOf also applies before a picture is cut
// into bands.
const QString link = QStringLiteral("https://example.org/vistel?from=qr");
const QString wifi = QStringLiteral("WIFI:S:Office;T:WPA;P:secret;;");

class VisionPipelineTest : public ::testing::Test {
protected:
  // Built once for the suite: GoogleTest makes a new fixture object for each test, so the pipeline
  // has to be static to outlive one.
  static void SetUpTestSuite() { pipeline_ = new VisionPipeline(); }
  static void TearDownTestSuite() {
    delete pipeline_;
    pipeline_ = nullptr;
  }
  // Reads on the calling thread's time and returns when the result is complete. No pause callback
  // is passed; tests that need one call run themselves.
  static Output recognize(const QImage &image) { return TextRecognizer::outputFrom(pipeline_->run(image)); }
  static VisionPipeline *pipeline_;
};
VisionPipeline *VisionPipelineTest::pipeline_ = nullptr;

// A new QImage of a given size holds uninitialized pixels, so the fill is what gives the
// recognizer an even background around the placed pieces.
QImage canvas(int width, int height, const Theme &theme = lightTheme()) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(theme.background);
  return image;
}

TEST_F(VisionPipelineTest, ReadsTwoLinesOfSmallUiTextInBothThemes) {
  // Stops here when the language data is absent, since each comparison below would then fail for
  // the same reason.
  ASSERT_TRUE(pipeline_->canReadText()) << "Debian's tesseract-ocr-eng must be installed";
  for (const Theme &theme : {lightTheme(), darkTheme()}) {
    for (const int size : {11, 13}) {
      // Two themes at two sizes make four readings. The fixed picture size leaves the text size
      // and the colours as the differences between them.
      const QImage image = renderLines({QStringLiteral("Hello"), QStringLiteral("World")}, size, theme, QSize(240, 90));
      EXPECT_EQ(recognize(image), Output({QStringLiteral("Hello\nWorld"), {}}))
          << theme.name.toStdString() << " " << size;
    }
  }
}

TEST_F(VisionPipelineTest, PausesBetweenTheLinesItReads) {
  const QImage image = renderLines({QStringLiteral("Hello brave new"), QStringLiteral("World of text")}, 13,
                                   lightTheme(), QSize(320, 90));
  // Counted by the callback that run calls while it reads.
  int pauses = 0;
  const VisionObservations observations = pipeline_->run(image, [&pauses] { ++pauses; });
  EXPECT_EQ(TextRecognizer::outputFrom(observations).text, QStringLiteral("Hello brave new\nWorld of text"));
  // Before the codes, before the text, and before each line.
  EXPECT_GE(pauses, 4);
}

TEST_F(VisionPipelineTest, ReadsLightOnDarkAndDarkOnLightSideBySide) {
  const Fixture mixed = mixedBackgrounds(); // a dark sidebar, a list with a white-on-blue row
  const QString text = recognize(mixed.image).text;
  // The number of lines must match exactly, so a merged or split line shows even where few
  // characters are wrong. The characters themselves may differ slightly, down to an accuracy of
  // 0.98.
  EXPECT_EQ(text.count(QLatin1Char('\n')), mixed.text.count(QLatin1Char('\n'))) << text.toStdString();
  EXPECT_GE(characterAccuracy(mixed.text, text), 0.98) << text.toStdString();
}

TEST_F(VisionPipelineTest, AQrCodeAloneGivesItsPayloadAndNoText) {
  QImage image = canvas(300, 300);
  place(image, renderQrCode(link), QPoint(60, 60));
  // The empty text matters as much as the payload: the pattern of the code must not come back as
  // letters.
  EXPECT_EQ(recognize(image), Output({{}, {link}}));
}

TEST_F(VisionPipelineTest, TextWithTwoCodesGivesTheTextAndBothPayloads) {
  QImage image = canvas(720, 340);
  place(image, renderLines({QStringLiteral("Scan to download")}, 14, lightTheme()), QPoint(0, 0));
  place(image, renderQrCode(link), QPoint(20, 70));
  place(image, renderQrCode(wifi), QPoint(380, 70));
  const Output output = recognize(image);
  EXPECT_EQ(output.text, QStringLiteral("Scan to download"));
  // The test does not depend on the order in which the codes are found, so both lists are sorted
  // before they are compared.
  QStringList codes = output.codes;
  codes.sort();
  QStringList expected{link, wifi};
  expected.sort();
  EXPECT_EQ(codes, expected);
}

TEST_F(VisionPipelineTest, TheSameCodeTwiceIsListedTwice) {
  QImage image = canvas(640, 300);
  place(image, renderQrCode(link), QPoint(30, 30));
  place(image, renderQrCode(link), QPoint(340, 30));
  // Equal payloads are not merged: two codes in the picture give two entries, even though their
  // text is the same.
  EXPECT_EQ(recognize(image), Output({{}, {link, link}}));
}

TEST_F(VisionPipelineTest, ReadsASingleCharacter) {
  const QImage image = renderLines({QStringLiteral("A")}, 16, lightTheme(), QSize(60, 50));
  EXPECT_EQ(recognize(image).text, QStringLiteral("A"));
}

TEST_F(VisionPipelineTest, EmptyAndUniformAreasGiveNothing) {
  // A light, a dark and a middle tone, so neither reading of the background, as light or as dark,
  // may turn an even area into text.
  for (const QColor colour : {QColor(Qt::white), QColor(0x1e, 0x1e, 0x1e), QColor(0x33, 0x66, 0x99)}) {
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(colour);
    EXPECT_EQ(recognize(image), Output()) << colour.name().toStdString();
  }
  // A null image has no size and no pixels; run has to accept it and give the same empty result.
  EXPECT_EQ(recognize(QImage()), Output());
}

// The background reading: two threads, each reading a band of the picture.
class VisionPipelineBands : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    one_ = new VisionPipeline();
    // The last argument is the number of threads. The language is named because the arguments
    // before it have to be given too.
    two_ = new VisionPipeline(QStringLiteral("eng"), {}, 2);
  }
  static void TearDownTestSuite() {
    delete one_;
    delete two_;
    one_ = two_ = nullptr;
  }
  // How many bands the pipeline cuts `image` into, read on two threads.
  static size_t bandsOf(const QImage &image) {
    // The split is made on the prepared picture, not on the drawn one: preparation may scale small
    // text up, and the gaps between lines grow with it.
    const auto prepared = TextImagePreparer::prepare(image.convertToFormat(QImage::Format_Grayscale8));
    return TextBands::split(prepared.image, 2).size();
  }
  static VisionPipeline *one_;
  static VisionPipeline *two_;
};
VisionPipeline *VisionPipelineBands::one_ = nullptr;
VisionPipeline *VisionPipelineBands::two_ = nullptr;

// Enough lines and height for a cut between two of them; the test that compares the pipelines
// asserts this before it relies on it.
QImage sixLines() {
  return renderLines({QStringLiteral("Hello brave new"), QStringLiteral("World of text"),
                      QStringLiteral("Settings and more"), QStringLiteral("Open the folder"),
                      QStringLiteral("Quick brown foxes"), QStringLiteral("Jump over lazy dogs")},
                     13, lightTheme(), QSize(320, 200));
}

TEST_F(VisionPipelineBands, TwoThreadsFindTheLinesAndWordsOneFinds) {
  const QImage image = sixLines();
  // With a single band the second pipeline would have nothing to divide, and equal results would
  // say nothing about joining bands.
  ASSERT_EQ(bandsOf(image), 2U);
  const VisionObservations alone = one_->run(image);
  const VisionObservations banded = two_->run(image);
  EXPECT_EQ(banded.textLines, alone.textLines);
  // The loop uses one index for both lists, so a difference in length must end the test first.
  ASSERT_EQ(banded.words.size(), alone.words.size());
  for (size_t i = 0; i < alone.words.size(); ++i) {
    const RecognizedWord &a = alone.words[i];
    const RecognizedWord &b = banded.words[i];
    EXPECT_EQ(b.text, a.text);
    // Line numbers count through the whole picture. If the first band held three lines, the words
    // of the next band would have to continue after those three instead of starting over.
    EXPECT_EQ(b.line, a.line) << a.text.toStdString();
    // In the whole picture's pixels: a band's words are moved down by the band's top.
    EXPECT_LE((b.box.topLeft() - a.box.topLeft()).manhattanLength(), 2) << a.text.toStdString();
    EXPECT_LE((b.box.bottomRight() - a.box.bottomRight()).manhattanLength(), 2) << a.text.toStdString();
  }
}

TEST_F(VisionPipelineBands, LoneCharactersOnlyTheWholePictureFindsAreStillFound) {
  // A digit in each band: the page layout analysis of either band drops it as noise.
  QImage image = canvas(200, 300);
  place(image, renderLines({QStringLiteral("7")}, 16, lightTheme(), QSize(60, 50)), QPoint(20, 20));
  // The second digit lies 200 pixels below the first, which leaves a wide empty strip where the
  // picture can be cut.
  place(image, renderLines({QStringLiteral("4")}, 16, lightTheme(), QSize(60, 50)), QPoint(20, 220));
  ASSERT_EQ(bandsOf(image), 2U);
  const Output alone = TextRecognizer::outputFrom(one_->run(image));
  // If the single thread found nothing either, the comparison below would pass on two empty
  // results.
  EXPECT_FALSE(alone.text.isEmpty());
  EXPECT_EQ(TextRecognizer::outputFrom(two_->run(image)), alone);
}

TEST_F(VisionPipelineBands, EveryThreadPausesAndRunsAtTheCallersPriority) {
  struct Seen {
    std::thread::id thread;
    int policy;
    int nice;
    // Ordered by thread alone, so the set keeps one entry for each thread, with the policy and
    // nice value of its first pause; later inserts from that thread change nothing.
    bool operator<(const Seen &other) const { return thread < other.thread; }
  };
  // The callback may run on both reading threads at once, and std::set does not allow unguarded
  // inserts.
  std::mutex mutex;
  std::set<Seen> seen;
  VisionObservations found;
  // As the background service's worker: idle scheduling, the lowest share.
  std::thread reader([&] {
    // SCHED_IDLE takes a static priority of 0. A separate thread is lowered, because an
    // unprivileged process may be unable to raise itself again and the remaining tests would run
    // slowly.
    const sched_param none{};
    ASSERT_EQ(sched_setscheduler(0, SCHED_IDLE, &none), 0);
    // On Linux the nice value belongs to the single thread, so the thread id is passed where a
    // process id is usual.
    ASSERT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19), 0);
    found = two_->run(sixLines(), [&] {
      const std::lock_guard lock(mutex);
      seen.insert(
          {std::this_thread::get_id(), sched_getscheduler(0), getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()))});
    });
  });
  // After the join nothing writes to found or seen, so they are read below without the lock.
  reader.join();
  // Six lines joined by line breaks hold five of them.
  EXPECT_EQ(TextRecognizer::outputFrom(found).text.count(QLatin1Char('\n')), 5);
  // Two thread ids mean that both readers called the callback, not just the one that started the
  // reading.
  EXPECT_EQ(seen.size(), 2U);
  for (const Seen &thread : seen) {
    EXPECT_EQ(thread.policy, SCHED_IDLE);
    EXPECT_EQ(thread.nice, 19);
  }
}

TEST(VisionPipelineLanguageData, MissingDataIsLoggedAndOnlyCodesAreFound) {
  QTemporaryDir empty;
  // A Qt message handler is a plain function pointer, so the lambda may capture nothing; a static
  // list is what it can still reach. Being static, it survives a repeated run and is cleared
  // first.
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext &, const QString &message) { warnings.append(message); });
  VisionPipeline pipeline(QStringLiteral("eng"), empty.path());
  // Put back before the first assertion, so a failing one cannot leave the handler installed. The
  // warning therefore has to come while the pipeline is constructed.
  qInstallMessageHandler(previous);
  EXPECT_FALSE(pipeline.canReadText());
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("tesseract-ocr-eng"))) << warnings[0].toStdString();

  QImage image = canvas(600, 300);
  place(image, renderLines({QStringLiteral("Hello")}, 16, lightTheme()), QPoint(0, 0));
  place(image, renderQrCode(link), QPoint(300, 40));
  // The picture does hold readable text, so the empty text shows that reading was skipped while
  // the search for codes went on.
  EXPECT_EQ(TextRecognizer::outputFrom(pipeline.run(image)), Output({{}, {link}}));
}

TEST(LinuxVisionService, AnswersOnItsWorkerThreadAndTheRecognizerBringsItToTheMainQueue) {
  LinuxVisionService service;
  FakeMainQueue queue;
  std::promise<void> posted;
  std::vector<Output> outputs;
  const QImage image = renderLines({QStringLiteral("Hello"), QStringLiteral("World")}, 13, lightTheme());
  std::thread::id answeringThread;
  // The callback refers to locals of the test, which is why the test waits for it before it goes
  // on.
  service.recognize(image, [&](const VisionObservations &) {
    answeringThread = std::this_thread::get_id();
    posted.set_value();
  });
  TextRecognizer::recognize(image, service, queue, [&](const Output &output) { outputs.push_back(output); });
  posted.get_future().wait();
  // The id was written before set_value and is read after wait, which orders the two threads'
  // access without a lock.
  EXPECT_TRUE(answeringThread != std::this_thread::get_id());
  // The service works its requests in order, so once the second has answered the main
  // queue holds the recognizer's result.
  std::promise<void> second;
  // A picture of one pixel serves as a marker: its answer shows that the earlier requests are
  // finished.
  service.recognize(QImage(1, 1, QImage::Format_RGB32), [&](const VisionObservations &) { second.set_value(); });
  second.get_future().wait();
  // The recognizer's callback runs from the queue, on the test's own thread, so outputs needs no
  // lock and stays empty until runPending.
  EXPECT_TRUE(outputs.empty());
  queue.runPending();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_EQ(outputs[0].text, QStringLiteral("Hello\nWorld"));
}

TEST(LinuxVisionService, AHeldServiceReadsNothingUntilReleased) {
  LinuxVisionService service;
  std::promise<QString> read;
  std::future<QString> text = read.get_future();
  // Held before the request is made; otherwise the worker could already be reading when the hold
  // arrives.
  service.setHeld(true);
  service.recognize(renderLines({QStringLiteral("Hello")}, 13, lightTheme()),
                    [&read](const VisionObservations &seen) { read.set_value(TextRecognizer::outputFrom(seen).text); });
  // A wait of zero seconds polls the future and does not slow the test.
  EXPECT_EQ(text.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  service.setHeld(false);
  EXPECT_EQ(text.get(), QStringLiteral("Hello"));
  // Held again with nothing under way: destroying the service does not wait forever.
  service.setHeld(true);
}

QStringList warnings; // written on the service's worker, read once its answers are in

TEST(LinuxVisionService, WithoutAUsableModuleFindsNothingSaysWhyOnceAndKeepsAnswering) {
  QTemporaryDir folder;
  const QString broken = folder.filePath(QStringLiteral("libvistel_vision.so"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a shared object");
  file.close();
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext &, const QString &message) { warnings.append(message); });
  {
    // Two candidates that fail differently: a path that does not exist and a file that is no
    // shared object. The inner block destroys the service while the handler is still installed, so
    // its last messages are caught too.
    LinuxVisionService service({folder.filePath(QStringLiteral("gone/libvistel_vision.so")), broken},
                               QStringLiteral("eng"), {});
    // The second round shows that the failure is remembered: it still gets an answer but adds no
    // second warning.
    for (int i = 0; i < 2; ++i) {
      std::promise<VisionObservations> answer;
      service.recognize(renderLines({QStringLiteral("Hello")}, 13, lightTheme()),
                        [&](VisionObservations found) { answer.set_value(std::move(found)); });
      const VisionObservations found = answer.get_future().get();
      EXPECT_TRUE(found.textLines.empty() && found.codes.empty());
    }
  }
  qInstallMessageHandler(previous);
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Text recognition is not available:")));
  EXPECT_TRUE(warnings[0].contains(broken)) << warnings[0].toStdString();
}

TEST(TextImagePreparer, InvertsDarkBackgroundsAndScalesSmallTextUp) {
  const QStringList lines{QStringLiteral("Hello"), QStringLiteral("World")};
  const auto light = TextImagePreparer::prepare(renderLines(lines, 11, lightTheme()));
  const auto dark = TextImagePreparer::prepare(renderLines(lines, 11, darkTheme()));
  const auto large = TextImagePreparer::prepare(renderLines(lines, 40, lightTheme()));
  EXPECT_FALSE(light.inverted);
  EXPECT_TRUE(dark.inverted);
  // Grey levels run to 255, so a dark picture has to come out with a light background after
  // inversion.
  EXPECT_GT(TextImagePreparer::backgroundLevel(dark.image), 200);
  EXPECT_GT(light.scale, 1.5);
  // Exact equality holds because large text is left at its own size instead of being scaled by a
  // computed factor.
  EXPECT_EQ(large.scale, 1.0);
  EXPECT_EQ(light.image.format(), QImage::Format_Grayscale8);
}

TEST(TextImagePreparer, AnAreaWithoutInkNeedsNoReading) {
  QImage faint(200, 100, QImage::Format_RGB32);
  faint.fill(QColor(0xf0, 0xf0, 0xf0));
  faint.setPixelColor(10, 10, QColor(0xe8, 0xe8, 0xe8)); // a shade, not ink
  // The one odd pixel is 0xe8 on 0xf0, 232 against 240, a difference of 8 levels. A null image is
  // how the preparer says that there is nothing to read.
  EXPECT_TRUE(TextImagePreparer::prepare(faint).image.isNull());
}

} // namespace
