// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/OneShotCapture.h"
#include "QtPrinters.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// Runs one capture request at a time against a fake desktop, then checks what the screen capture
// was asked for, which bytes reached the workspace and what the completion reported. Two screens
// stand side by side, the second at scale 2. run() starts the request and then drains the fake's
// queue, where the completion arrives, so a test can read the fakes as soon as it returns. The
// fake is declared before the capture because the capture's services are built from it.
class OneShotCaptureTest : public ::testing::Test {
protected:
  OneShotCaptureTest() {
    fake.screens.add({0, 0, 1920, 1080}, 1, 7);
    fake.screens.add({1920, 0, 1280, 1024}, 2, 8);
  }

  // Runs a capture to its end; what the completion said.
  std::optional<QString> run(const OneShotCapture::Request &request) {
    // The outer optional tells whether the completion ran, the inner one holds its error text.
    // Success is a set outer with an empty inner, which a single optional could not tell from
    // silence.
    std::optional<std::optional<QString>> said;
    capture.run(request, [&](std::optional<QString> error) {
      EXPECT_FALSE(said) << "the completion runs once";
      said = std::move(error);
    });
    EXPECT_FALSE(said) << "the answer comes on a later turn of the main queue";
    fake.queue.runPending();
    EXPECT_TRUE(said);
    return said.value_or(QStringLiteral("no answer"));
  }

  FakeDesktop fake;
  OneShotCapture capture{DesktopServices::oneShot(fake.desktop)};
};

TEST_F(OneShotCaptureTest, TheScreenUnderThePointerOrARectangleGoesToTheFile) {
  struct Case {
    const char *name;
    QPointF pointer;
    std::optional<QRectF> area;
    ImageFormat format;
    uint32_t displayID;
    QRectF sourceRect;
    QSize pixels;
    QByteArray fileFormat;
  };
  // x = 2000 lies on the second screen, where 1280 × 1024 at scale 2 gives 2560 × 2048 pixels. The
  // third case leaves the pointer there but names an area of the primary screen; it ends at y =
  // 1080, right on the edge, and still counts as inside.
  const Case cases[] = {
      {"the primary screen", {100, 100}, std::nullopt, ImageFormat::png, 7, {0, 0, 1920, 1080}, {1920, 1080}, "png"},
      {"the second screen, at its density",
       {2000, 500},
       std::nullopt,
       ImageFormat::jpeg,
       8,
       {1920, 0, 1280, 1024},
       {2560, 2048},
       "jpeg"},
      {"an area wherever the pointer is",
       {2000, 500},
       QRectF(10, 1000, 30, 80),
       ImageFormat::png,
       7,
       {10, 1000, 30, 80},
       {30, 80},
       "png"},
  };
  for (const Case &c : cases) {
    fake.pointer.position = c.pointer;
    fake.screenCapture.requests.clear();
    const QString output = QStringLiteral("/out/%1").arg(QString::fromUtf8(c.name));
    EXPECT_EQ(run({c.area, c.format, output}), std::nullopt) << c.name;
    ASSERT_EQ(fake.screenCapture.requests.size(), 1u) << c.name;
    const FakeScreenCapture::Request &request = fake.screenCapture.requests.front();
    EXPECT_EQ(request.filter.displayID, c.displayID) << c.name;
    EXPECT_TRUE(request.filter.excludedProcessIDs.empty()) << c.name;
    EXPECT_EQ(request.configuration.sourceRect, c.sourceRect) << c.name;
    EXPECT_EQ(QSize(request.configuration.width, request.configuration.height), c.pixels) << c.name;
    EXPECT_FALSE(request.configuration.showsCursor) << c.name;
    // The output path has no extension, so the format is read from the bytes themselves.
    QByteArray bytes = fake.workspace.written[output];
    QBuffer buffer(&bytes);
    EXPECT_EQ(QImageReader(&buffer).format(), c.fileFormat) << c.name;
  }
  EXPECT_EQ(fake.imageEncoder.jpegQualities, std::vector<double>{0.92});
}

TEST_F(OneShotCaptureTest, FailuresAreReportedAndWriteNothing) {
  struct Case {
    const char *name;
    std::function<void()> arrange;
    std::optional<QRectF> area;
    const char *said;
  };
  const Case cases[] = {
      {"an area across two screens", [] {}, QRectF(1900, 0, 40, 40), "the rectangle is not inside one screen"},
      {"an area off every screen", [] {}, QRectF(-50, -50, 10, 10), "the rectangle is not inside one screen"},
      {"the capture fails", [this] { fake.screenCapture.captureFailure = CaptureFailure{QStringLiteral("No X.")}; },
       std::nullopt, "could not capture the screen: No X."},
      {"the encoder fails", [this] { fake.imageEncoder.fails = true; }, std::nullopt,
       "could not encode the image as PNG"},
      {"the folder is not writable", [this] { fake.workspace.unwritableFolders.insert(QStringLiteral("/out")); },
       std::nullopt, "could not write /out/shot.png: Permission denied"},
  };
  for (const Case &c : cases) {
    // All cases share one fake, so an earlier case's failure must be undone before the next is
    // arranged.
    fake.screenCapture.captureFailure.reset();
    fake.imageEncoder.fails = false;
    fake.workspace.unwritableFolders.clear();
    c.arrange();
    EXPECT_EQ(run({c.area, ImageFormat::png, QStringLiteral("/out/shot.png")}), QString::fromUtf8(c.said)) << c.name;
    // Written files are not cleared between cases: a write in an earlier case would show here too.
    EXPECT_TRUE(fake.workspace.written.empty()) << c.name;
  }
}

} // namespace
