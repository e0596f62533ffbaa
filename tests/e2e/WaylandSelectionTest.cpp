// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The selection of the running instance on a Wayland compositor (headless sway): one
// full-screen overlay per output, an area dragged with a virtual pointer saved pixel for
// pixel as the screen showed it, the window pick, cancelling, a drag into the next output,
// and the clipboard holding the picture afterwards.
#include "Pictures.h"
#include "PortalDesktop.h"
#include "SwaySession.h"
#include "VistelReady.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

using View = SwaySession::View;

// The name of a row of scales: "scale125" for 1.25.
std::string scaleRowName(const ::testing::TestParamInfo<double> &row) {
  return "scale" + std::to_string(static_cast<int>(std::lround(row.param * 100)));
}

// Pixels of two pictures of one size that differ by more than `tolerance` in a channel.
int farApart(const QImage &a, const QImage &b, int tolerance) {
  if (a.size() != b.size()) {
    return -1;
  }
  int apart = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      apart += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
               std::abs(qBlue(p) - qBlue(q)) > tolerance;
    }
  }
  return apart;
}

// Two outputs of different sizes, the second right of the first and lower down, each
// showing a picture whose every pixel differs from its neighbours; `secondScale()` makes
// the second an output of the same logical size at that scale, whole or fractional. A
// pointer and a keyboard exist for the whole test, as on a real desktop: Qt binds its
// wl_pointer and wl_keyboard once.
class WaylandSelection : public ::testing::Test {
protected:
  static constexpr int layoutWidth = 640 + 480;
  static constexpr int layoutHeight = 120 + 360;

  virtual double secondScale() const { return 1; }
  // The second output's mode.
  QSize secondPixels() const { return (QSizeF(480, 360) * secondScale()).toSize(); }

  void SetUp() override {
    const std::string first = folder_.file("first.png");
    const std::string second = folder_.file("second.png");
    ASSERT_TRUE(noise(640, 400, 21).save(QString::fromStdString(first)));
    ASSERT_TRUE(noise(secondPixels().width(), secondPixels().height(), 22).save(QString::fromStdString(second)));
    SwaySession::Options options;
    options.outputs = {{640, 400, 0, 0, 1, first},
                       {secondPixels().width(), secondPixels().height(), 640, 120, secondScale(), second}};
    options.config = {"for_window [app_id=\"probe_window\"] floating enable, resize set 300 200, "
                      "move absolute position 200 100"};
    session_ = std::make_unique<SwaySession>(options);
    session_->startPointer(layoutWidth, layoutHeight);
    session_->start({"wtype", "-s", "3600000"});
    // The pointer starts on the first output, where the instance's windows come up.
    pointer({move(QPoint(100, 100))});
    ASSERT_NO_FATAL_FAILURE(startVistel());
  }
  virtual void startVistel() { vistel_ = &session_->start({SwaySession::binary("vistel")}); }

  void pointer(const std::vector<std::string> &commands) const { session_->pointer(commands); }
  static std::string move(const QPoint &to) { return SwaySession::move(to); }
  void drag(const QPoint &from, const QPoint &to) const {
    pointer({move(from), "press left", move((from + to) / 2), move(to), "release left"});
  }
  void key(const std::string &name) const {
    const CommandResult typed = session_->run({"wtype", "-k", name});
    ASSERT_TRUE(typed.ok()) << typed.err;
  }

  std::vector<View> views(const QString &appId) const { return session_->views(appId); }
  std::vector<QRect> overlays() const {
    std::vector<QRect> rects;
    for (const View &view : views(QStringLiteral("vistel"))) {
      if (view.fullscreen) {
        rects.push_back(view.rect);
      }
    }
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
    return rects;
  }

  // `vistel area` through the running instance (which answers 3 until it listens), then
  // every output covered by its own overlay, which follows the pointer at `at`.
  void openSelection(const QPoint &at) const {
    const CommandResult said = onceListening(*vistel_, [&] { return run({"area"}); });
    ASSERT_EQ(said.exitCode, 0) << said.err << vistel_->stderrText();
    const std::vector<QRect> wanted{{0, 0, 640, 400}, {640, 120, 480, 360}};
    ASSERT_TRUE(waitUntil([&] { return overlays() == wanted; })) << vistel_->stderrText();
    // sway lists a window before its picture is on screen, and for a while after it
    // shows, the pointer may not reach it: move the pointer until the overlay's crosshair
    // shows at `at` (sway's own arrow has nothing above its tip).
    ASSERT_TRUE(waitUntil([&] { return crosshairAt(at); })) << vistel_->stderrText();
    pointer({move(at)});
  }
  bool selectionClosed() const {
    return waitUntil([&] { return overlays().empty(); });
  }
  // Whether the pointer at `at` shows the overlay's crosshair: a few pixels straight above
  // its hot spot change when the pointer moves away. (They are compared with themselves,
  // not with the output's picture: the overlay tints what it shows, ever so slightly.)
  bool crosshairAt(const QPoint &at) const {
    const QRect above(at.x(), at.y() - 8, 1, 5);
    pointer({move(at)});
    const QImage with = session_->grim(above);
    pointer({move(at + QPoint(0, 40))});
    const QImage without = session_->grim(above);
    return !with.isNull() && differences(with, without) > 0;
  }

  CommandResult run(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv{SwaySession::binary("vistel")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv, seconds(30));
  }

  std::vector<std::string> saved() const {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(session_->home() + "/Pictures/Vistel", error)) {
      files.push_back(entry.path().string());
    }
    return files;
  }
  // The one file saved, once it is whole.
  QImage savedPicture(const QSize &size) const {
    QImage picture;
    waitUntil([&] {
      const std::vector<std::string> files = saved();
      picture = files.size() == 1 ? loaded(files.front()) : QImage();
      return picture.size() == size;
    });
    return picture;
  }

  struct Folder {
    Folder() {
      std::string pattern = "/tmp/vistel-pictures-XXXXXX";
      path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
      fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
    std::string file(const std::string &name) const { return path + "/" + name; }
    std::string path;
  };

  Folder folder_;
  std::unique_ptr<SwaySession> session_;
  ChildProcess *vistel_ = nullptr;
};

TEST_F(WaylandSelection, AnAreaDraggedOnTheSecondOutputIsSavedAndCopiedPixelForPixel) {
  // What grim reads before the trigger: the screen as the overlay froze it.
  const QImage grim = session_->grim(QRect(700, 150, 200, 110));
  openSelection(QPoint(700, 150));
  // The second output begins at (640, 120): the area is its (60, 30, 200, 110).
  drag(QPoint(700, 150), QPoint(900, 260));
  ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  const QImage picture = savedPicture(QSize(200, 110));
  ASSERT_EQ(picture.size(), QSize(200, 110)) << vistel_->stderrText();
  EXPECT_EQ(differences(picture, noise(480, 360, 22).copy(60, 30, 200, 110)), 0);
  EXPECT_EQ(differences(picture, grim), 0);

  // The clipboard holds the PNG while the instance runs, the overlay long gone.
  CommandResult pasted;
  ASSERT_TRUE(waitUntil([&] {
    pasted = session_->run({"wl-paste", "--no-newline", "--type", "image/png"}, seconds(10));
    return pasted.ok() && !pasted.out.empty();
  })) << pasted.err;
  const QImage fromClipboard = QImage::fromData(QByteArray::fromStdString(pasted.out), "PNG");
  EXPECT_EQ(differences(fromClipboard, picture), 0);
}

TEST_F(WaylandSelection, ADragIntoTheNextOutputStopsAtTheEdgeOfTheFirst) {
  openSelection(QPoint(600, 200));
  drag(QPoint(600, 200), QPoint(800, 300));
  ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  const QImage picture = savedPicture(QSize(40, 100));
  ASSERT_EQ(picture.size(), QSize(40, 100)) << vistel_->stderrText();
  EXPECT_EQ(differences(picture, noise(640, 400, 21).copy(600, 200, 40, 100)), 0);
}

TEST_F(WaylandSelection, EscapeAndARightClickCloseEveryOverlayAndSaveNothing) {
  const std::vector<std::pair<const char *, std::function<void()>>> cancels{
      {"Escape", [this] { key("Escape"); }},
      {"right click",
       [this] {
         pointer({move(QPoint(300, 300)), "press right", "release right"});
       }},
  };
  for (const auto &[name, cancel] : cancels) {
    SCOPED_TRACE(name);
    openSelection(QPoint(300, 300));
    cancel();
    ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  }
  // A drag afterwards is the only capture: the cancelled ones left no file behind.
  openSelection(QPoint(10, 10));
  drag(QPoint(10, 10), QPoint(60, 50));
  ASSERT_TRUE(selectionClosed());
  EXPECT_EQ(savedPicture(QSize(50, 40)).size(), QSize(50, 40));
  EXPECT_EQ(saved().size(), 1U);
}

TEST_F(WaylandSelection, SpaceBeforeADragPicksTheWindowUnderThePointer) {
  // A selection before the window comes up: the buffers of its pictures are used again,
  // and what they held then must not show in the next one.
  openSelection(QPoint(350, 250));
  key("Escape");
  ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  session_->start({SwaySession::binary("probe_window")});
  std::vector<View> probe;
  ASSERT_TRUE(waitUntil([&] {
    probe = views(QStringLiteral("probe_window"));
    return probe.size() == 1 && probe.front().rect == QRect(200, 100, 300, 200);
  })) << "the probe window did not come up where sway was told to put it";
  const QImage shown = session_->grim(probe.front().rect);
  openSelection(QPoint(350, 250));
  key("space");
  pointer({move(QPoint(351, 251)), "press left", "release left"});
  ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  const QImage picture = savedPicture(QSize(300, 200));
  ASSERT_EQ(picture.size(), QSize(300, 200)) << vistel_->stderrText();
  EXPECT_EQ(differences(picture, shown), 0);
}

// The second output at a whole or fractional scale beside the first at 1.
class WaylandSelectionScales : public WaylandSelection, public ::testing::WithParamInterface<double> {
protected:
  double secondScale() const override { return GetParam(); }
};

TEST_P(WaylandSelectionScales, TheFrozenOutputShowsItsOwnPixelsAndAnAreaGivesThemAsGrimDoes) {
  const double scale = GetParam();
  const QImage before = session_->grim(SwaySession::outputName(1));
  ASSERT_EQ(before.size(), secondPixels());
  // The area (64, 32, 202, 113) of the second output: its origin on whole device pixels at
  // every scale here, its size not at the fractional ones, where grim, like sway, cuts the
  // size down to whole pixels.
  const QRect area(704, 152, 202, 113);
  const QImage grim = session_->grim(area);
  const QSize device(static_cast<int>(area.width() * scale), static_cast<int>(area.height() * scale));
  ASSERT_EQ(grim.size(), device);

  // Away from the pointer's guide lines and hint, the overlay shows only the frozen picture
  // under its faint base tint: one screen pixel for each device pixel, never resampled
  // (which would blur pixels that differ from their neighbours).
  openSelection(QPoint(800, 300));
  const QRect plain = QRectF(QPointF(0, 0), QSizeF(144, 160) * scale).toRect();
  QImage frozen;
  EXPECT_TRUE(waitUntil([&] {
    frozen = session_->grim(SwaySession::outputName(1)).copy(plain);
    return differences(frozen, before.copy(plain)) > 0 && farApart(frozen, before.copy(plain), 3) == 0;
  })) << farApart(frozen, before.copy(plain), 3)
      << " of " << plain.width() * plain.height() << " pixels resampled";

  ASSERT_TRUE(waitUntil([&] { return crosshairAt(area.topLeft()); })) << vistel_->stderrText();
  drag(area.topLeft(), area.topLeft() + QPoint(area.width(), area.height()));
  ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  const QImage picture = savedPicture(device);
  ASSERT_EQ(picture.size(), device) << vistel_->stderrText();
  EXPECT_EQ(differences(picture, grim), 0);
  if (scale == std::floor(scale)) {
    EXPECT_EQ(differences(picture, noise(secondPixels().width(), secondPixels().height(), 22)
                                       .copy(QRect(QPoint(64, 32) * scale, device))),
              0);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandSelectionScales, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0), scaleRowName);

// The instance on a desktop whose only way to the screen is the Screenshot portal: the
// portal pictures every output at the trigger, and that picture is what the area is cut from.
class PortalSelection : public WaylandSelection {
protected:
  void startVistel() override {
    portal_ = std::make_unique<PortalDesktop>(*session_);
    ASSERT_NO_FATAL_FAILURE(portal_->start());
    ASSERT_NO_FATAL_FAILURE(portal_->storeAnswer("yes"));
    ASSERT_NO_FATAL_FAILURE(portal_->countCalls());
    vistel_ = &session_->start(portal_->onBus({"VISTEL_WAYLAND_CAPTURE=portal", SwaySession::binary("vistel")}));
  }
  // A window over the second output, closed while the overlay is up: the saved area shows
  // it as the screen did at the trigger. Each selection asks the portal once.
  void theAreaIsCutFromThePictureOfTheTrigger(const QSize &devicePixels) {
    openSelection(QPoint(300, 300));
    key("Escape");
    ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
    EXPECT_EQ(portal_->screenshotCalls(), 1U);

    ChildProcess &window = session_->start({SwaySession::binary("probe_window")});
    ASSERT_TRUE(waitUntil([&] { return views(QStringLiteral("probe_window")).size() == 1; }));
    ASSERT_TRUE(session_->swaymsg({"[app_id=probe_window] move absolute position 740 200"}));
    ASSERT_TRUE(waitUntil([&] {
      const std::vector<View> probe = views(QStringLiteral("probe_window"));
      return probe.size() == 1 && probe.front().rect == QRect(740, 200, 300, 200);
    })) << "the probe window did not move where sway was told to put it";
    const QRect area(700, 150, 200, 110);
    QImage before;
    ASSERT_TRUE(waitUntil([&] {
      before = session_->grim(area);
      return !before.isNull() && differences(before, session_->grim(area)) == 0;
    }));

    openSelection(area.topLeft());
    // Under the overlay the screen changes: the window's program ends. Ended by signal, not
    // asked to close, which a loaded machine may leave unanswered past the deadline.
    window.end();
    ASSERT_FALSE(window.running());
    drag(area.topLeft(), area.topLeft() + QPoint(area.width(), area.height()));
    ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
    const QImage picture = savedPicture(devicePixels);
    ASSERT_EQ(picture.size(), devicePixels) << vistel_->stderrText();
    EXPECT_EQ(differences(picture, before), 0);
    EXPECT_GT(differences(session_->grim(area), before), 0) << "the screen did change after the trigger";
    EXPECT_EQ(portal_->screenshotCalls(), 2U);
  }

  std::unique_ptr<PortalDesktop> portal_;
};

// The second output at a scale of its own beside the first at 1: the portal pictures the
// whole desktop at the larger one, which is the second output's own.
class PortalSelectionScales : public PortalSelection, public ::testing::WithParamInterface<double> {
protected:
  double secondScale() const override { return GetParam(); }
};

TEST_F(PortalSelection, TheAreaIsCutFromThePortalsPictureOfTheTrigger) {
  theAreaIsCutFromThePictureOfTheTrigger(QSize(200, 110));
}

TEST_P(PortalSelectionScales, TheAreaIsCutFromThePortalsPictureAtTheOutputsDevicePixels) {
  // The area (60, 30, 200, 110) of the second output: whole device pixels at these scales.
  theAreaIsCutFromThePictureOfTheTrigger((QSizeF(200, 110) * GetParam()).toSize());
}

INSTANTIATE_TEST_SUITE_P(Scales, PortalSelectionScales, ::testing::Values(1.5, 2.0), scaleRowName);

TEST_F(PortalSelection, AStalledPortalHoldsTheOverlayBackOnlyForItsTimeLimit) {
  openSelection(QPoint(300, 300));
  key("Escape");
  ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  portal_->portal().signal(SIGSTOP);
  // The instance answers at once, though the overlay waits for the portal.
  EXPECT_EQ(run({"area"}).exitCode, 0);
  // The overlay then shows the desktop live.
  const std::vector<QRect> wanted{{0, 0, 640, 400}, {640, 120, 480, 360}};
  ASSERT_TRUE(waitUntil([&] { return overlays() == wanted; }, seconds(30))) << vistel_->stderrText();
  portal_->portal().signal(SIGCONT);
  ASSERT_TRUE(crosshairAt(QPoint(300, 300))) << vistel_->stderrText();
  key("Escape");
  ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  EXPECT_NE(vistel_->stderrText().find("did not answer within"), std::string::npos) << vistel_->stderrText();
  EXPECT_EQ(portal_->screenshotCalls(), 2U);
  // The portal answers again: so does the next selection.
  openSelection(QPoint(300, 300));
  EXPECT_EQ(portal_->screenshotCalls(), 3U);
}

// A portal that refuses, from its python3-dbusmock stand-in (the real one never refuses a
// program outside a sandbox).
class RefusingPortalSelection : public WaylandSelection {
protected:
  void startVistel() override {
    portal_ = std::make_unique<PortalDesktop>(*session_);
    ASSERT_NO_FATAL_FAILURE(portal_->startBus());
    ASSERT_TRUE(portal_->startStandIn(1, "")) << portal_->portal().stderrText();
    vistel_ = &session_->start(portal_->onBus({"VISTEL_WAYLAND_CAPTURE=portal", SwaySession::binary("vistel")}));
  }

  std::unique_ptr<PortalDesktop> portal_;
};

TEST_F(RefusingPortalSelection, ARefusalAtTheTriggerIsAskedAboutAgainAtTheNextOne) {
  // Refused at the trigger: the overlay shows the desktop live.
  openSelection(QPoint(300, 300));
  EXPECT_EQ(portal_->standInLog("\"options\"").size(), 1U);
  key("Escape");
  ASSERT_TRUE(selectionClosed()) << vistel_->stderrText();
  // The next trigger asks the desktop once more instead of opening a selection.
  ASSERT_EQ(run({"area"}).exitCode, 0);
  ASSERT_TRUE(waitUntil([&] { return portal_->standInLog("\"answered\"").size() == 2; })) << vistel_->stderrText();
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(saved().empty());
}

} // namespace
