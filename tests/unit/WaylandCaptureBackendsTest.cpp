// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/CaptureAccess.h"
#include "platform/wayland/capture/PortalScreenCapture.h"
#include "platform/wayland/capture/PortalScreenSnapshot.h"
#include "platform/wayland/capture/PortalScreenshot.h"
#include "platform/wayland/capture/WaylandCaptureBackend.h"
#include "platform/wayland/capture/WaylandCapturePermission.h"
#include "platform/wayland/capture/WaylandContent.h"

#include "fake/FakeMainQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

// Follows a Wayland screenshot through its steps with no compositor or portal running: choosing
// the backend, wording the permission, cutting and fitting the picture, sharing one portal picture
// between outputs, and reading the file the portal names. Callbacks take the place of the desktop,
// so the tests can count how often it is asked and decide what it answers. Most pictures come from
// numbered, where a pixel's colour encodes its position, so a cut that is off by one pixel
// compares unequal. A shared CaptureAccess carries whether access was refused from one capture to
// the next.
TEST(WaylandCaptureBackendTest, TheBestOfferedWayIsChosenUnlessOneIsNamed) {
  using B = WaylandCaptureBackend;
  const struct {
    const char *forced;
    std::vector<B> offered;
    B chosen;
  } cases[] = {
      {"", {B::screencopy, B::kwin, B::portal}, B::screencopy},
      {"", {B::kwin, B::portal}, B::kwin},
      {"", {B::portal}, B::portal},
      {"", {}, B::none},
      {"kwin", {B::screencopy}, B::kwin},
      {" Portal ", {B::screencopy, B::kwin}, B::portal},
      {"screencopy", {}, B::screencopy},
      {"grim", {B::portal}, B::portal}, // not a way: the session decides
  };
  for (const auto &c : cases) {
    std::vector<B> asked;
    const B chosen = chooseWaylandCapture(QString::fromLatin1(c.forced), [&](B backend) {
      asked.push_back(backend);
      return std::find(c.offered.begin(), c.offered.end(), backend) != c.offered.end();
    });
    EXPECT_EQ(chosen, c.chosen) << "forced \"" << c.forced << "\", " << c.offered.size() << " offered";
    // Probes stop at the first way offered; a named way probes nothing.
    for (size_t i = 0; i + 1 < asked.size(); ++i) {
      EXPECT_EQ(std::find(c.offered.begin(), c.offered.end(), asked[i]), c.offered.end());
    }
  }
  EXPECT_FALSE(noWaylandCaptureMessage().isEmpty());
  EXPECT_TRUE(noWaylandCaptureMessage().contains(QStringLiteral("xdg-desktop-portal")));
}

TEST(WaylandCapturePermissionTest, ARefusalIsMissingAccessUntilAskedAgainAndTheWordsFitTheDesktop) {
  // Shared by the three permissions below and changed directly by the test, as a capture would
  // change it.
  auto access = std::make_shared<CaptureAccess>();
  WaylandCapturePermission kwin(WaylandCaptureBackend::kwin, access);
  EXPECT_TRUE(kwin.preflight());
  access->refused = true;
  EXPECT_FALSE(kwin.preflight());
  // Asking opens nothing here; it clears the noted refusal, so preflight passes and the next
  // capture can try again.
  kwin.request();
  EXPECT_TRUE(kwin.preflight()) << "the next capture asks KWin anew";
  EXPECT_TRUE(kwin.wording().howToAllow.contains(QStringLiteral("X-KDE-DBUS-Restricted-Interfaces")));
  EXPECT_FALSE(kwin.wording().openSettingsButton);

  const WaylandCapturePermission portal(WaylandCaptureBackend::portal, access);
  EXPECT_TRUE(portal.wording().firstCaptureNote);
  EXPECT_FALSE(portal.wording().howToAllow.contains(QStringLiteral("KWin")));
  const WaylandCapturePermission screencopy(WaylandCaptureBackend::screencopy, access);
  EXPECT_FALSE(screencopy.wording().firstCaptureNote) << "nothing asks on wlr-screencopy";

  // The settings row says what allowed access means on each desktop; X11's says nothing is asked.
  EXPECT_EQ(screencopy.wording().grantedText, GrantedScreenCapturePermission().wording().grantedText);
  EXPECT_EQ(GrantedScreenCapturePermission().wording().grantedText,
            "Nothing is asked here: every app may capture the screen");
  EXPECT_TRUE(portal.wording().grantedText.contains(QStringLiteral("asks once")));
  EXPECT_TRUE(kwin.wording().grantedText.contains(QStringLiteral("KWin")));
}

// A picture whose every pixel tells its place.
QImage numbered(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red and green hold x and y modulo 256, blue the multiples: (1300, 500) gives red 20, green
      // 244 and blue 5 * 16 + 1 = 81. Colours stay unique up to 4096 pixels each way.
      image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    }
  }
  return image;
}

TEST(PortalScreenCaptureTest, ThePartAskedForIsCutFromTheWholeDesktopAtItsScale) {
  // Two outputs side by side, the second lower down: the portal's picture spans both.
  const std::vector<QRect> outputs{QRect(0, 0, 640, 400), QRect(640, 120, 480, 360)};
  const struct {
    const char *name;
    QSize picture;
    QRect wanted;
    // The wanted corner, less the desktop's, times the scale, with fractions dropped: at 1.5, 701
    // gives 1051.5 and so 1051, and a width of 333 gives 499.5 and so 499. An area that reaches
    // past the span is not clipped but refused, as is a picture 1120 by 600, whose scales of 1 and
    // 1.25 disagree.
    QRect expected; // pixels of the picture; empty when nothing can be cut
  } cases[] = {
      {"first output at scale 1", {1120, 480}, QRect(0, 0, 640, 400), QRect(0, 0, 640, 400)},
      {"area of the second", {1120, 480}, QRect(700, 150, 333, 211), QRect(700, 150, 333, 211)},
      {"second at scale 2", {2240, 960}, QRect(640, 120, 480, 360), QRect(1280, 240, 960, 720)},
      // At a fractional scale, cut down to whole pixels as grim sizes its own pictures.
      {"between pixels at scale 1.5", {1680, 720}, QRect(701, 151, 333, 211), QRect(1051, 226, 499, 316)},
      {"outside every output's bounds", {1120, 480}, QRect(1000, 400, 200, 200), QRect()},
      {"a picture of another shape", {1120, 600}, QRect(0, 0, 640, 400), QRect()},
  };
  for (const auto &c : cases) {
    const QImage desktop = numbered(c.picture.width(), c.picture.height());
    const QImage part = PortalScreenCapture::cut(desktop, outputs, c.wanted);
    if (c.expected.isEmpty()) {
      EXPECT_TRUE(part.isNull()) << c.name;
    } else {
      EXPECT_EQ(part, desktop.copy(c.expected)) << c.name;
    }
  }
  // Outputs left of and above the origin.
  const QImage desktop = numbered(300, 100);
  // The span starts at (-200, -50), so the wanted corner (-100, 0) lies at (100, 50) in the
  // picture. The area crosses from one output into the other.
  EXPECT_EQ(
      PortalScreenCapture::cut(desktop, {QRect(-200, -50, 200, 100), QRect(0, -50, 100, 100)}, QRect(-100, 0, 150, 50)),
      desktop.copy(100, 50, 150, 50));
}

TEST(WaylandContentTest, APictureIsFittedToTheSizeAskedForUnlessOnlyTheCompositorsRoundingDiffers) {
  CaptureConfiguration asked;
  asked.width = 253; // 202 points at 1.25, rounded
  asked.height = 141;
  // 202 * 1.25 is 252.5, which one side may round up to 253 and the other down to 252. A
  // difference of one pixel is therefore kept as it is, because resampling would blur the picture.
  const QImage compositors = numbered(252, 141);
  EXPECT_EQ(WaylandContent::fitted(compositors, asked), compositors) << "the screen's pixels as they are";
  EXPECT_EQ(WaylandContent::fitted(numbered(254, 142), asked).size(), QSize(254, 142));
  EXPECT_EQ(WaylandContent::fitted(numbered(506, 282), asked).size(), QSize(253, 141)) << "another scale";
  // Two pixels short in height is more than rounding explains, so the picture is scaled to the
  // size asked for.
  EXPECT_EQ(WaylandContent::fitted(numbered(253, 139), asked).size(), QSize(253, 141));
}

// Two outputs, the second lower down and at scale 2, pictured through the portal.
class PortalScreenSnapshotTest : public ::testing::Test {
protected:
  // The members are initialized before this body runs, so the outputs' pictures are ready to be
  // drawn into the desktop.
  PortalScreenSnapshotTest() {
    // The portal draws the whole desktop at the largest scale: the first output's pixels doubled.
    desktop_.fill(Qt::black);
    QPainter painter(&desktop_);
    // Fast transformation repeats each pixel as a block of two by two without blending, so halving
    // the picture again can return the original colours exactly.
    painter.drawImage(0, 0, first_.scaled(first_.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // The second output's corner (640, 120) doubled. Its picture already has two pixels to a point
    // and is drawn unscaled.
    painter.drawImage(1280, 240, second_);
  }

  // Builds a snapshot whose request counts itself and returns the given answer, and whose layout
  // is the fixture's. Both callbacks hold this, so the snapshot must not outlive the fixture.
  PortalScreenSnapshot snapshot(std::function<PortalScreenshot::Result()> answer) {
    return {queue_, access_,
            [this, answer = std::move(answer)] {
              ++asked_;
              return answer();
            },
            [this] {
              return PortalScreenSnapshot::Layout{space_, outputs_};
            }};
  }
  // take expects an output's frame in global coordinates, so the logical rectangle is converted
  // through the same space that the layout hands out.
  QRectF frame(size_t output) const { return space_.toGlobal(QRectF(outputs_[output].logical)); }

  const std::vector<PortalScreenSnapshot::Output> outputs_{{QRect(0, 0, 640, 400), 1}, {QRect(640, 120, 480, 360), 2}};
  const GlobalSpace space_{QRectF(0, 0, 640, 400)};
  const QImage first_ = numbered(640, 400);
  const QImage second_ = numbered(960, 720);
  // The span of both outputs, 1120 by 480, at the larger scale of 2.
  QImage desktop_{2240, 960, QImage::Format_RGB32};
  FakeMainQueue queue_;
  std::shared_ptr<CaptureAccess> access_ = std::make_shared<CaptureAccess>();
  int asked_ = 0;
};

TEST_F(PortalScreenSnapshotTest, OnePictureServesEveryOutputOfASelectionsStartAndTheNextOneAsksAgain) {
  PortalScreenSnapshot portal = snapshot([this] { return desktop_; });
  for (int selection = 1; selection <= 2; ++selection) {
    SCOPED_TRACE(selection);
    const QImage firstShown = portal.take(frame(0));
    const QImage secondShown = portal.take(frame(1));
    // Two outputs were taken but one request was made in this round, so the count equals the
    // number of the selection.
    EXPECT_EQ(asked_, selection);
    // Each output at its own device pixels.
    EXPECT_EQ(firstShown.convertToFormat(QImage::Format_RGB32), first_);
    EXPECT_EQ(firstShown.devicePixelRatio(), 1.0);
    EXPECT_EQ(secondShown.convertToFormat(QImage::Format_RGB32), second_);
    EXPECT_EQ(secondShown.devicePixelRatio(), 2.0);
    // The picture is not kept past the turn it was taken in.
    queue_.runPending();
  }
}

TEST_F(PortalScreenSnapshotTest, AFailedRequestIsMadeOncePerSelectionAndARefusalIsNoted) {
  // The third case is a picture, not a failure, but 1000 by 480 does not have the shape of a
  // desktop of 1120 by 480, so nothing can be cut from it.
  const struct {
    const char *name;
    PortalScreenshot::Result answer;
    bool refused;
  } cases[] = {
      {"declined", PortalScreenshot::Failure{true, QStringLiteral("refused")}, true},
      {"timed out", PortalScreenshot::Failure{false, QStringLiteral("no answer")}, false},
      {"not the whole desktop", numbered(1000, 480), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    asked_ = 0;
    // Starts from the opposite of what is expected, so a flag that is never written fails the
    // case. A timeout thus has to clear an earlier refusal, not just leave the flag alone.
    access_->refused = !c.refused;
    PortalScreenSnapshot portal = snapshot([&] { return c.answer; });
    EXPECT_TRUE(portal.take(frame(0)).isNull());
    // The second output gets the remembered failure; asking again would make the user wait through
    // another time limit.
    EXPECT_TRUE(portal.take(frame(1)).isNull());
    EXPECT_EQ(asked_, 1) << "the time limit runs out once, not for every output";
    EXPECT_EQ(access_->refused, c.refused);
    queue_.runPending();
  }
  access_->refused = true;
  // The snapshot is a temporary, gone before the queue runs below, so work it has queued must cope
  // with that.
  snapshot([this] { return desktop_; }).take(frame(0));
  EXPECT_FALSE(access_->refused) << "allowed again";
  queue_.runPending();
}

// Files the portal names, in a temporary folder and in one of the user's own.
class PortalAnswerTest : public ::testing::Test {
protected:
  // The user's own folder lies outside every scratch folder, wherever the build is (a
  // checkout under /tmp holds scratch copies by this rule).
  PortalAnswerTest()
      : own_(QDir::homePath() + QStringLiteral("/.vistel-portal-answer-") +
             QString::number(QCoreApplication::applicationPid())) {
    // Clears what an interrupted run with the same process id may have left. The id in the name
    // keeps test processes that run side by side apart.
    QDir(own_).removeRecursively();
    QDir().mkpath(own_);
  }
  ~PortalAnswerTest() override { QDir(own_).removeRecursively(); }

  // PNG keeps colours without loss, so the picture read back can be compared pixel by pixel.
  // Returns the path so that calls can be nested.
  static QString picture(const QString &path) {
    numbered(40, 30).save(path, "PNG");
    return path;
  }
  static QString uri(const QString &path) { return QUrl::fromLocalFile(path).toString(); }
  static QDateTime now() { return QDateTime::currentDateTimeUtc(); }
  // Gives an empty text for a picture, so a success where a failure was expected also fails the
  // check for a message.
  static QString failureOf(const PortalScreenshot::Result &result) {
    const auto *failure = std::get_if<PortalScreenshot::Failure>(&result);
    return failure != nullptr ? failure->text : QString();
  }

  QTemporaryDir temporary_;
  QString own_;
};

TEST_F(PortalAnswerTest, AFreshPictureIsReadAndItsTemporaryCopyRemoved) {
  const QString path = picture(temporary_.filePath(QStringLiteral("out.png")));
  // The request is dated two seconds back, so the file counts as newer even where file times are
  // coarse.
  const PortalScreenshot::Result result = PortalScreenshot::readAnswer(uri(path), now().addSecs(-2));
  ASSERT_TRUE(std::holds_alternative<QImage>(result)) << failureOf(result).toStdString();
  EXPECT_EQ(std::get<QImage>(result).convertToFormat(QImage::Format_RGB32), numbered(40, 30));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PortalAnswerTest, APictureAmongTheUsersOwnFilesIsKept) {
  const QString path = picture(own_ + QStringLiteral("/Screenshot.png"));
  // There before the request began: the user's, though written within its second.
  const PortalScreenshot::Result result = PortalScreenshot::readAnswer(uri(path), now().addMSecs(100));
  ASSERT_TRUE(std::holds_alternative<QImage>(result)) << failureOf(result).toStdString();
  EXPECT_TRUE(QFile::exists(path));
}

// GNOME's portal answers every request with a new picture of the whole desktop among the
// user's own files (~/Pictures/Screenshot-1.png, …): made for the request, it goes too.
TEST_F(PortalAnswerTest, APictureThePortalMadeAmongTheUsersFilesIsRemoved) {
  // Taken before the picture is written, so the file's birth falls after the start of the request.
  const QDateTime asked = now();
  const QString path = picture(own_ + QStringLiteral("/Screenshot-1.png"));
  struct statx born {};
  // The call can succeed without a birth time, so the returned mask is checked as well. Where none
  // is kept, a picture made for the request cannot be told from an earlier one by its birth.
  if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &born) != 0 ||
      (born.stx_mask & STATX_BTIME) == 0) {
    GTEST_SKIP() << "this file system keeps no birth time";
  }
  const PortalScreenshot::Result result = PortalScreenshot::readAnswer(uri(path), asked);
  ASSERT_TRUE(std::holds_alternative<QImage>(result)) << failureOf(result).toStdString();
  EXPECT_EQ(std::get<QImage>(result).convertToFormat(QImage::Format_RGB32), numbered(40, 30));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PortalAnswerTest, AnswersThatAreNotAFreshPictureFileFailAndRemoveNothing) {
  const QString real = picture(temporary_.filePath(QStringLiteral("real.png")));
  const QString link = temporary_.filePath(QStringLiteral("link.png"));
  // The target is a good and fresh picture, so the link itself is what causes the refusal.
  QFile::link(real, link);
  const QString stale = picture(temporary_.filePath(QStringLiteral("stale.png")));
  // Access and modification time both go back 3600 seconds, far beyond the two seconds allowed
  // below. The content stays a valid picture, so age is the sole reason to refuse it.
  const utimbuf hourAgo{now().toSecsSinceEpoch() - 3600, now().toSecsSinceEpoch() - 3600};
  ::utime(QFile::encodeName(stale).constData(), &hourAgo);
  const QString text = temporary_.filePath(QStringLiteral("text.png"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  // Closing writes the buffered text out, so the reader finds a file with content that is not a
  // picture.
  file.close();
  const QString folder = temporary_.filePath(QStringLiteral("folder"));
  QDir().mkpath(folder);

  const struct {
    const char *name;
    QString uri;
    const char *says;
    // The path that must still be there afterwards; empty where the case does not check one.
    QString kept;
  } cases[] = {
      {"a link", uri(link), "cannot be read", link},
      {"older than the request", uri(stale), "older than the request", stale},
      {"a folder", uri(folder), "not a picture file", folder},
      {"not a picture", uri(text), "not a picture Vistel can read", QString()},
      {"no file at all", uri(temporary_.filePath(QStringLiteral("missing.png"))), "cannot be read", QString()},
      {"not a local file", QStringLiteral("https://example.org/out.png"), "named no file", QString()},
      {"no uri", QString(), "named no file", QString()},
  };
  for (const auto &c : cases) {
    const QString failure = failureOf(PortalScreenshot::readAnswer(c.uri, now().addSecs(-2)));
    EXPECT_TRUE(failure.contains(QLatin1String(c.says))) << c.name << ": " << failure.toStdString();
    if (!c.kept.isEmpty()) {
      // exists follows a link to its target, so isSymLink is asked too and finds the link by
      // itself. The target is checked after the loop.
      EXPECT_TRUE(QFileInfo::exists(c.kept) || QFileInfo(c.kept).isSymLink()) << c.name;
    }
  }
  EXPECT_TRUE(QFile::exists(real)) << "the link's target";
}

} // namespace
