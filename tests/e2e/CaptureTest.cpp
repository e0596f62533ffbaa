// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XSession.h"

#include <QImage>
#include <QPainter>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <regex>

namespace {

// Two monitors of different sizes, the second lower and to the right of the primary.
//   L: X11 (0, 0, 1920, 1080), primary     R: X11 (1920, 100, 1280, 800)
// In global points (origin bottom-left of L, y up) R is (1920, 180, 1280, 800).
XSession::Options twoMonitors() {
  XSession::Options options;
  // The screen is the bounding box of both monitors: 1920 + 1280 = 3200 wide, and max(1080, 100 +
  // 800) = 1080 high. The strips above and below R belong to no monitor.
  options.width = 3200;
  options.height = 1080;
  options.monitors = {{"L", 0, 0, 1920, 1080, true}, {"R", 1920, 100, 1280, 800, false}};
  return options;
}

// Gradients and fine noise: any shifted, scaled or recoloured pixel shows.
QImage knownPicture() {
  QImage image(3200, 1080, QImage::Format_RGB32);
  // The fixed seed gives the same picture on every run.
  std::mt19937 random(5);
  for (int y = 0; y < image.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int noise = static_cast<int>(random() % 16);
      // One noise value feeds all three channels with different weights. At (1920, 100) with noise
      // 3 the pixel is red 147 + 3 = 150, green 20 + 9 = 29, blue 118 + 21 = 139.
      row[x] = qRgb((x / 13 + noise) % 256, (y / 5 + noise * 3) % 256, ((x + y) / 17 + noise * 7) % 256);
    }
  }
  return image;
}

class CaptureTest : public ::testing::Test {
protected:
  CaptureTest() : session(twoMonitors()) {}

  void showPicture() {
    const std::string path = session.directory() + "/picture.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    ChildProcess &shown =
        session.start({XSession::binary("probe_picture"), "--rect", "0,0,3200,1080", "--image", path});
    ASSERT_TRUE(shown.waitForOutput("shown"));
    // The probe's message alone does not prove that the pixels have arrived, so the whole root
    // window is compared before any capture starts.
    ASSERT_TRUE(waitUntil([&] { return session.grabRoot() == picture; })) << "the picture is on screen";
  }

  // Starts a capture probe, lets it capture, and returns the saved file's path.
  std::string capture(const std::vector<std::string> &arguments, ChildProcess **probe = nullptr,
                      const std::function<void(ChildProcess &)> &beforeCapture = {}) {
    std::vector<std::string> argv{XSession::binary("probe_capture")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess &child = session.start(argv);
    if (probe != nullptr) {
      *probe = &child;
    }
    // SIGUSR1 ends a process that has no handler for it, so the signal must wait for "ready".
    // These checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(child.waitForOutput("ready")) << child.stderrText();
    if (beforeCapture) {
      beforeCapture(child);
    }
    child.signal(SIGUSR1);
    EXPECT_TRUE(child.waitForOutput("saved ")) << child.stdoutText() << child.stderrText();
    const std::string out = child.stdoutText();
    const auto at = out.find("saved ");
    // For "saved /a/b.png" and a newline at 14, the path starts at 6 and is 14 - 0 - 6 = 8
    // characters long. Without the marker on stdout the result is an empty path.
    return at == std::string::npos ? std::string() : out.substr(at + 6, out.find('\n', at) - at - 6);
  }

  static QImage load(const std::string &path) {
    // QImage equality also compares the format, so the file is brought to the RGB32 of the known
    // picture. An unreadable file gives a null image, which equals no expected picture.
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  }

  XSession session;
  QImage picture = knownPicture();
};

TEST_F(CaptureTest, SecondMonitorWholeAndAnOffsetAreaPixelExactOnDiskAndOnTheClipboard) {
  showPicture();
  ASSERT_TRUE(session.mouseMove(2100, 350)); // inside the area below: it must not show

  const std::string whole = capture({"--screen", "1"});
  const std::string name = std::filesystem::path(whole).filename().string();
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(Vistel \d{4}-\d\d-\d\d at \d\d\.\d\d\.\d\d\.png)"))) << name;
  EXPECT_EQ(std::filesystem::path(whole).parent_path().string(), session.home() + "/Pictures/Vistel");
  // Picture coordinates are X11 coordinates, so R is cut out at y 100, not at its global y of 180.
  const QImage expected = picture.copy(1920, 100, 1280, 800);
  EXPECT_EQ(load(whole), expected);

  const auto targets = session.clipboardTargets();
  EXPECT_NE(std::find(targets.begin(), targets.end(), "image/png"), targets.end());
  EXPECT_NE(std::find(targets.begin(), targets.end(), "image/tiff"), targets.end());
  const auto png = session.clipboardBytes("image/png");
  ASSERT_TRUE(png);
  QImage pasted;
  ASSERT_TRUE(pasted.loadFromData(reinterpret_cast<const uchar *>(png->data()), static_cast<int>(png->size()), "PNG"));
  EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32), expected);
  const auto tiff = session.clipboardBytes("image/tiff");
  ASSERT_TRUE(tiff);
  // The TIFF is checked only for being more than a token size; the pixel comparison is done on the
  // PNG.
  EXPECT_GT(tiff->size(), 1000U);

  // X11 (2000, 300, 300, 200) is global (2000, 580, 300, 200).
  const std::string area = capture({"--screen", "1", "--rect", "2000,580,300,200"});
  EXPECT_NE(area, whole) << "a second capture never replaces the first";
  EXPECT_EQ(load(area), picture.copy(2000, 300, 300, 200)) << "no pointer without showCursor";
}

TEST_F(CaptureTest, PointerOnlyWhenAskedFor) {
  showPicture();
  ASSERT_TRUE(session.mouseMove(2100, 350));
  // The global y counts from the bottom: 1080 - (300 + 200) = 580 for the X11 area at (2000, 300).
  // The pointer at (2100, 350) therefore lands at (100, 50) in the picture.
  const QImage withPointer = load(capture({"--screen", "1", "--rect", "2000,580,300,200", "--cursor"}));
  const QImage expected = picture.copy(2000, 300, 300, 200);
  // Sizes must agree first, as the loop below reads both images at the same coordinates.
  ASSERT_EQ(withPointer.size(), expected.size());
  QRect changed;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (withPointer.pixel(x, y) != expected.pixel(x, y)) {
        // Uniting one-pixel rectangles grows the bounding box of all differences; it stays empty
        // if the images are equal.
        changed |= QRect(x, y, 1, 1);
      }
    }
  }
  ASSERT_FALSE(changed.isEmpty()) << "the pointer is drawn in";
  // The allowed box spans x 60 to 139 and y 10 to 89, which leaves room for a cursor image on any
  // side of its hot spot.
  EXPECT_TRUE(QRect(100 - 40, 50 - 40, 80, 80).contains(changed)) << "only around the pointer at (100, 50)";
}

TEST_F(CaptureTest, OwnToastIsNotInThePicture) {
  showPicture();
  ASSERT_TRUE(session.mouseMove(2500, 400)); // the toast goes to the screen under the pointer
  ChildProcess *probe = nullptr;
  // The callback runs after "ready" and before SIGUSR1, so the toast is examined while it is up
  // and just before the capture. An ASSERT in it leaves only the callback, and capture goes on.
  const std::string path = capture({"--screen", "1", "--toast"}, &probe, [&](ChildProcess &child) {
    const std::string out = child.stdoutText();
    const auto at = out.find("toast ");
    ASSERT_NE(at, std::string::npos) << out;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "toast %d,%d,%d,%d", &x, &y, &w, &h), 4);
    EXPECT_TRUE(QRect(1920, 100, 1280, 800).contains(QRect(x, y, w, h))) << x << "," << y;
    // Without this proof that the toast covers the picture, the final comparison would also pass
    // if no toast had been shown.
    EXPECT_NE(session.grab(x, y, w, h), picture.copy(x, y, w, h)) << "the toast is on screen";
  });
  EXPECT_EQ(load(path), picture.copy(1920, 100, 1280, 800));
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->running());
}

} // namespace
