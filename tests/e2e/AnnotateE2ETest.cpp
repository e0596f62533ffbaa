// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor, started from the command line with no instance running: it opens the picture,
// draws with the real pointer and keys, saves pixel-exact, and ends with its window. The
// drawing and the redaction run on each kind of desktop: X11 and a Wayland compositor.

#include "ChildProcess.h"
#include "Pictures.h"
#include "SwayEditorDesk.h"
#include "WaitUntil.h"
#include "XEditorDesk.h"
#include "XSession.h"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// Each test starts the built vistel program on a picture file, finds the picture on a grab of the
// screen, and turns picture coordinates into screen coordinates by adding that place. Pointer and
// keys then draw marks, ctrl+s writes the file, and the test waits for the file to change before
// it samples pixels at points worked out from the drags. The first two tests run on an XSession
// directly, while the AnnotateOnEachDesk tests reach their desktop through EditorDesk. Sampling
// relies on the picture being shown at 1:1, so most finders accept it only at its full size.
const QRgb paper = qRgb(10, 200, 30);
// Marks are checked by exact equality with this colour, so sample points lie well inside a shape,
// where no antialiasing mixes in the paper. qRgb sets alpha to 255, which an image in Format_RGB32
// also reports.
const QRgb boxRed = qRgb(0xE5, 0x2B, 0x2B);

// Where the picture shows on screen: the bounding box of its paper colour.
QRect pictureOnScreen(const QImage &root) {
  // The box starts inside out, so the first matching pixel sets all four sides. If right is still
  // -1 at the end, no pixel matched.
  int left = root.width(), top = root.height(), right = -1, bottom = -1;
  for (int y = 0; y < root.height(); ++y) {
    // Reading the line as QRgb needs a root image with 32 bits per pixel.
    const auto *row = reinterpret_cast<const QRgb *>(root.constScanLine(y));
    for (int x = 0; x < root.width(); ++x) {
      // The mask drops the alpha byte, so only red, green and blue decide.
      if ((row[x] & 0xFFFFFF) == (paper & 0xFFFFFF)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // A QRect made from two points includes both: left 100 and right 499 give a width of 400. The
  // empty rectangle tells the polling callers to try again.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A 400 × 300 picture of plain paper.
QImage blankPaper() {
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(paper);
  return picture;
}

TEST(AnnotateE2ETest, DrawsABoxWithThePointerAndSavesItIntoTheFile) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  const std::string file = session.directory() + "/shot.png";
  ASSERT_TRUE(blankPaper().save(QString::fromStdString(file)));

  ChildProcess &editor = session.start({XSession::binary("vistel"), "annotate", file});
  QRect shown;
  // Each poll assigns `shown`, so after the wait it holds the place that was accepted. A width of
  // 390 is enough to end the wait, so a picture a little off 1:1 fails at the next check with its
  // real size, not as a timeout.
  ASSERT_TRUE(waitUntil([&] { return (shown = pictureOnScreen(session.grabRoot())).width() >= 390; }))
      << editor.stderrText();
  ASSERT_EQ(shown.size(), QSize(400, 300)) << "shown at 1:1";

  ASSERT_TRUE(session.mouseMove(shown.x() + 200, shown.y() + 150));
  // The click comes before the first key so that the editor's window has the keyboard.
  ASSERT_TRUE(session.click());
  ASSERT_TRUE(session.key("r"));
  ASSERT_TRUE(session.mouseMove(shown.x() + 50, shown.y() + 50));
  ASSERT_TRUE(session.mouseDown());
  // The pointer passes a point on the way while the button is down, so the editor sees a drag and
  // not just a press and a release. The box ends up with corners (50, 50) and (150, 120) in the
  // picture.
  ASSERT_TRUE(session.mouseMove(shown.x() + 100, shown.y() + 80));
  ASSERT_TRUE(session.mouseMove(shown.x() + 150, shown.y() + 120));
  ASSERT_TRUE(session.mouseUp());
  ASSERT_TRUE(session.key("ctrl+s"));
  QImage saved;
  ASSERT_TRUE(waitUntil([&] {
    // A file caught in the middle of writing may not decode. It then gives a null image, and the
    // null check below keeps pixel() from being called on it. Column 50 is the box's left edge,
    // and row 85 is halfway down it.
    saved = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    return !saved.isNull() && saved.pixel(50, 85) == boxRed;
  })) << editor.stderrText();
  EXPECT_EQ(saved.size(), QSize(400, 300));
  EXPECT_EQ(saved.pixel(100, 85), paper) << "inside the box";
  EXPECT_EQ(saved.pixel(150, 100), boxRed) << "its right edge";
  EXPECT_EQ(saved.pixel(300, 250), paper);

  // Nothing unsaved: Escape drops the tool, then closes the window, and with it the process.
  ASSERT_TRUE(session.key("Escape"));
  ASSERT_TRUE(session.key("Escape"));
  EXPECT_EQ(editor.waitForExit(std::chrono::seconds(10)), 0) << editor.stderrText();
}

// A saved arrow comes back as an object over the original pixels: moved, it leaves no trace
// where it was.
TEST(AnnotateE2ETest, ASavedArrowReopensAsAnObjectThatMoves) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  const std::string file = session.directory() + "/shot.png";
  ASSERT_TRUE(blankPaper().save(QString::fromStdString(file)));
  // Opens the file, lets `edit` work at the picture's place on screen, saves and closes.
  const auto editAndSave = [&](const std::function<void(QPoint)> &edit) {
    ChildProcess &editor = session.start({XSession::binary("vistel"), "annotate", file});
    QRect shown;
    // The second time the file is opened it holds the arrow, but paper still reaches all four
    // sides of the picture, so the bounding box is still 400 × 300.
    ASSERT_TRUE(waitUntil([&] { return (shown = pictureOnScreen(session.grabRoot())).size() == QSize(400, 300); }))
        << editor.stderrText();
    // This point is clear of the arrow, which lies on row 100 or 200, so the click gives the
    // window the keys without touching the mark.
    ASSERT_TRUE(session.mouseMove(shown.x() + 390, shown.y() + 20));
    ASSERT_TRUE(session.click());
    // A fatal failure inside `edit` returns only from `edit`. ASSERT_NO_FATAL_FAILURE around the
    // whole call is what stops the test.
    edit(shown.topLeft());
    // The time has to be read before the save key: read afterwards, it could already be the new
    // one, and the wait would never see a change.
    const auto before = std::filesystem::last_write_time(file);
    ASSERT_TRUE(session.key("ctrl+s"));
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::last_write_time(file) != before; })) << editor.stderrText();
    ASSERT_TRUE(session.key("Escape")); // drops the selection or the tool
    ASSERT_TRUE(session.key("Escape"));
    EXPECT_EQ(editor.waitForExit(std::chrono::seconds(10)), 0) << editor.stderrText();
  };
  const auto drag = [&](QPoint from, QPoint to) {
    ASSERT_TRUE(session.mouseMove(from.x(), from.y()));
    ASSERT_TRUE(session.mouseDown());
    // The stop halfway gives the editor a move with the button held: from (40, 100) to (160, 100)
    // it is (100, 100), relative to the picture.
    ASSERT_TRUE(session.mouseMove((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
    ASSERT_TRUE(session.mouseMove(to.x(), to.y()));
    ASSERT_TRUE(session.mouseUp());
  };

  ASSERT_NO_FATAL_FAILURE(editAndSave([&](QPoint origin) {
    ASSERT_TRUE(session.key("a"));
    drag(origin + QPoint(40, 100), origin + QPoint(160, 100));
  }));
  ASSERT_EQ(loaded(file).pixel(100, 100), boxRed) << "the arrow is in the file";

  ASSERT_NO_FATAL_FAILURE(editAndSave([&](QPoint origin) {
    ASSERT_TRUE(session.key("v"));
    // The press lands on the middle of the shaft, and the drag adds (0, 100). The shaft sample
    // therefore moves to (100, 200), and the head, just short of the tip at x 160, is sampled at
    // (150, 200).
    drag(origin + QPoint(100, 100), origin + QPoint(100, 200));
  }));
  const QImage moved = loaded(file);
  EXPECT_EQ(moved.pixel(100, 200), boxRed) << "the shaft, moved";
  EXPECT_EQ(moved.pixel(150, 200), boxRed) << "the head, moved";
  // Row 100 was the arrow's axis, so red baked into the picture would show here. The assertion
  // ends the test at the first bad pixel instead of reporting up to 400 of them.
  for (int x = 0; x < 400; ++x) {
    ASSERT_EQ(moved.pixel(x, 100), paper) << "no trace where the arrow was, at x " << x;
  }
}

} // namespace

namespace {

// Where the white paper of a text picture shows on screen.
QRect whitePaperOnScreen(const QImage &root, QSize size) {
  // Both loops start at 1 because the pixels to the left and above are read too, and their upper
  // bounds keep the whole `size` inside the grab.
  for (int y = 1; y + size.height() <= root.height(); ++y) {
    for (int x = 1; x + size.width() <= root.width(); ++x) {
      // Three white corners show that the area is large enough, and the two neighbours that are
      // not white show that (x, y) is its top left corner and not a point further inside.
      if (root.pixel(x, y) == qRgb(255, 255, 255) && root.pixel(x + size.width() - 1, y) == qRgb(255, 255, 255) &&
          root.pixel(x, y + size.height() - 1) == qRgb(255, 255, 255) && root.pixel(x - 1, y) != qRgb(255, 255, 255) &&
          root.pixel(x, y - 1) != qRgb(255, 255, 255)) {
        return QRect(QPoint(x, y), size);
      }
    }
  }
  return {};
}

// How many pixels of `area` in `picture` are of a kind.
int count(const QImage &picture, const QRect &area, const std::function<bool(QRgb)> &kind) {
  // QRect's right() and bottom() are inclusive, hence the <= in the loops: QRect(72, 70, 16, 20)
  // covers columns 72 to 87 and rows 70 to 89. The area must lie inside the picture.
  int found = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      found += kind(picture.pixel(x, y));
    }
  }
  return found;
}

// The margin lets antialiased white count. Neither test colour passes: the paper's green is 200,
// and the red of boxRed is 229.
bool nearlyWhite(QRgb pixel) {
  return qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
}

// The colour is captured by value, because the returned function outlives the parameter.
std::function<bool(QRgb)> exactly(QRgb colour) {
  return [colour](QRgb pixel) { return pixel == colour; };
}

// Saves a picture where the desk's programs, which may run as another user, can replace it.
bool savePicture(const QImage &picture, const std::string &path) {
  // The file takes the owner and group of the folder it lies in. The order matters, as chown needs
  // the file that save() has just written, and any failing step makes the whole call return false.
  struct stat folder {};
  return picture.save(QString::fromStdString(path)) &&
         ::stat(std::filesystem::path(path).parent_path().c_str(), &folder) == 0 &&
         ::chown(path.c_str(), folder.st_uid, folder.st_gid) == 0;
}

// One row of the parameter table. `make` is a factory and not a ready desk, so a desktop starts
// only when a test's SetUp calls it, and each test gets its own.
struct Desk {
  const char *name;
  std::function<std::unique_ptr<EditorDesk>()> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Desk's namespace.
// Without it, a parameter would be printed as raw bytes.
void PrintTo(const Desk &desk, std::ostream *out) {
  *out << desk.name;
}

// GoogleTest builds a new fixture for each test, so the desk made in SetUp is not shared and goes
// away with the fixture. Tests call openEditor first and then send input through `desk`.
class AnnotateOnEachDesk : public ::testing::TestWithParam<Desk> {
protected:
  void SetUp() override { desk = GetParam().make(); }

  // The editor started from the command line on `file`, once the picture shows on screen.
  ChildProcess *openEditor(const std::string &file, const std::function<QRect(const QImage &)> &find, QRect &shown) {
    ChildProcess &editor = desk->start({XSession::binary("vistel"), "annotate", file});
    // `find` gets a fresh grab on each poll, and an empty result means not yet. ADD_FAILURE does
    // not end the test, so callers must still assert that `shown` is not empty before they use it.
    if (!waitUntil([&] { return !(shown = find(desk->screen())).isEmpty(); })) {
      ADD_FAILURE() << "the picture did not show; vistel said:\n" << editor.stderrText();
    }
    // The pointer is never null, even when the picture did not show, and the caller does not own
    // the process.
    return &editor;
  }

  std::unique_ptr<EditorDesk> desk;
};

TEST_P(AnnotateOnEachDesk, AnArrowABoxAStepAndATextDrawnWithPointerAndKeysAreSavedIntoTheFile) {
  const std::string file = desk->file("shot.png");
  ASSERT_TRUE(savePicture(blankPaper(), file));
  QRect shown;
  const auto wholePicture = [](const QImage &screen) {
    const QRect found = pictureOnScreen(screen);
    return found.size() == QSize(400, 300) ? found : QRect();
  };
  ChildProcess *editor = openEditor(file, wholePicture, shown);
  ASSERT_FALSE(shown.isEmpty());
  // Turns picture coordinates into screen coordinates, which holds only at 1:1. `shown` is
  // captured by reference, so a later change to it is followed.
  const auto at = [&](int x, int y) { return shown.topLeft() + QPoint(x, y); };

  ASSERT_TRUE(desk->click(at(390, 290))); // the window has the keys
  ASSERT_TRUE(desk->key("a"));
  ASSERT_TRUE(desk->drag(at(40, 250), at(160, 250)));
  ASSERT_TRUE(desk->key("r"));
  ASSERT_TRUE(desk->drag(at(200, 40), at(360, 140)));
  ASSERT_TRUE(desk->key("n"));
  ASSERT_TRUE(desk->click(at(80, 80)));
  ASSERT_TRUE(desk->key("t"));
  ASSERT_TRUE(desk->click(at(220, 190)));
  ASSERT_TRUE(desk->type("Hi"));
  ASSERT_TRUE(desk->key("Escape")); // ends the text
  // Read after the last mark and before the save key, so that the wait below can tell the saved
  // file from the one opened.
  const auto before = std::filesystem::last_write_time(file);
  ASSERT_TRUE(desk->key("ctrl+s"));
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::last_write_time(file) != before; })) << editor->stderrText();
  QImage saved;
  // A new write time may appear before the file is complete, so this second wait goes on until the
  // picture decodes at its full size.
  ASSERT_TRUE(waitUntil([&] { return (saved = QImage(QString::fromStdString(file))).size() == QSize(400, 300); }));
  saved = saved.convertToFormat(QImage::Format_RGB32);

  // The arrow: its shaft, and its head wider than the shaft near the tip.
  EXPECT_EQ(saved.pixel(80, 250), boxRed) << "the shaft";
  EXPECT_EQ(saved.pixel(150, 250), boxRed) << "the head";
  // This point is 16 pixels behind the tip and 6 below the axis. The same 6 pixels below the axis
  // at x 80 must be paper, and together the two show that the head is wider.
  EXPECT_EQ(saved.pixel(144, 256), boxRed) << "the head is wider than the shaft";
  EXPECT_EQ(saved.pixel(80, 256), paper) << "beside the shaft";
  // The box: its edges, the paper inside.
  EXPECT_EQ(saved.pixel(200, 90), boxRed);
  // The middle of the bottom edge: the box runs from (200, 40) to (360, 140), and halfway between
  // 200 and 360 is 280.
  EXPECT_EQ(saved.pixel(280, 140), boxRed);
  EXPECT_EQ(saved.pixel(280, 90), paper);
  // The step: a red disc with its white number.
  EXPECT_EQ(saved.pixel(68, 80), boxRed) << "the disc";
  // The area covers columns 72 to 87 and rows 70 to 89 around the click at (80, 80). A count is
  // used because the exact shape of the digit depends on the font.
  EXPECT_GT(count(saved, QRect(72, 70, 16, 20), nearlyWhite), 10) << "the number 1";
  EXPECT_EQ(saved.pixel(80, 110), paper) << "beyond the disc";
  // The text: red letters outlined in white, right of and below where it was placed.
  const QRect words(220, 190, 60, 40);
  EXPECT_GT(count(saved, words, exactly(boxRed)), 20) << "the letters";
  EXPECT_GT(count(saved, words, nearlyWhite), 20) << "their outline";
  // Rows 0 to 29 lie above each of the marks, the highest being the box at row 40, so all 12000
  // pixels must still be paper.
  EXPECT_EQ(count(saved, QRect(0, 0, 400, 30), exactly(paper)), 400 * 30) << "nothing else";

  ASSERT_TRUE(desk->key("Escape")); // drops the tool
  ASSERT_TRUE(desk->key("Escape"));
  EXPECT_EQ(editor->waitForExit(std::chrono::seconds(10)), 0) << editor->stderrText();
}

TEST_P(AnnotateOnEachDesk, RedactedAndPixelatedWordsAreGoneFromTheSavedFile) {
  const std::string file = desk->file("secret.png");
  // The helper program writes the picture with the three lines of text. Qt's offscreen platform
  // lets it draw without a display.
  ASSERT_TRUE(desk->run({"env", "QT_QPA_PLATFORM=offscreen", XSession::binary("probe_text_picture"), file,
                         "Visible words stay", "hunter2 swordfish", "jane@example.com"})
                  .ok());
  QRect shown;
  ChildProcess *editor = openEditor(
      file, [](const QImage &screen) { return whitePaperOnScreen(screen, QSize(640, 240)); }, shown);
  ASSERT_FALSE(shown.isEmpty());
  const auto at = [&](int x, int y) { return shown.topLeft() + QPoint(x, y); };
  // Row 40 lies above both bands dragged below, so this click only gives the window the keys.
  ASSERT_TRUE(desk->click(at(600, 40)));
  ASSERT_TRUE(desk->key("x"));
  // This drag covers rows 85 to 155, and the next one, with the other tool, rows 165 to 235. The
  // line of text above them is left alone.
  ASSERT_TRUE(desk->drag(at(10, 85), at(630, 155)));
  ASSERT_TRUE(desk->key("b"));
  ASSERT_TRUE(desk->drag(at(10, 165), at(630, 235)));
  const auto before = std::filesystem::last_write_time(file);
  ASSERT_TRUE(desk->key("ctrl+s"));
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::last_write_time(file) != before; })) << editor->stderrText();
  // Text recognition reads the saved file itself, not the screen. "-" sends the text to standard
  // output, and page mode 6 treats the picture as one even block of text.
  const std::string read = desk->run({"env", "OMP_THREAD_LIMIT=1", "tesseract", file, "-", "--psm", "6"}).out;
  // This is the control: if the untouched line could not be read, the missing words below would
  // prove nothing.
  EXPECT_NE(read.find("Visible"), std::string::npos) << read;
  // The words are looked for in pieces, so a line that is only partly readable still fails the
  // test.
  for (const char *hidden : {"hunter", "swordfish", "jane", "example"}) {
    EXPECT_EQ(read.find(hidden), std::string::npos) << hidden << " in:\n" << read;
  }
  ASSERT_TRUE(desk->key("Escape")); // drops the tool
  ASSERT_TRUE(desk->key("Escape"));
  EXPECT_EQ(editor->waitForExit(std::chrono::seconds(10)), 0) << editor->stderrText();
}

TEST_P(AnnotateOnEachDesk, BlurredWordsAreGoneFromTheSavedFileAndTheBlurStaysAMark) {
  const std::string file = desk->file("blurred.png");
  ASSERT_TRUE(desk->run({"env", "QT_QPA_PLATFORM=offscreen", XSession::binary("probe_text_picture"), file,
                         "Visible words stay", "hunter2 swordfish", "jane@example.com"})
                  .ok());
  QRect shown;
  ChildProcess *editor = openEditor(
      file, [](const QImage &screen) { return whitePaperOnScreen(screen, QSize(640, 240)); }, shown);
  ASSERT_FALSE(shown.isEmpty());
  const auto at = [&](int x, int y) { return shown.topLeft() + QPoint(x, y); };
  ASSERT_TRUE(desk->click(at(600, 40)));
  ASSERT_TRUE(desk->key("u"));
  // One drag covers both lines, rows 85 to 235, unlike the two separate bands of the test above.
  ASSERT_TRUE(desk->drag(at(10, 85), at(630, 235)));
  const auto before = std::filesystem::last_write_time(file);
  ASSERT_TRUE(desk->key("ctrl+s"));
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::last_write_time(file) != before; })) << editor->stderrText();
  const std::string read = desk->run({"env", "OMP_THREAD_LIMIT=1", "tesseract", file, "-", "--psm", "6"}).out;
  EXPECT_NE(read.find("Visible"), std::string::npos) << read;
  for (const char *hidden : {"hunter", "swordfish", "jane", "example"}) {
    EXPECT_EQ(read.find(hidden), std::string::npos) << hidden << " in:\n" << read;
  }
  ASSERT_TRUE(desk->key("Escape")); // drops the tool
  ASSERT_TRUE(desk->key("Escape"));
  EXPECT_EQ(editor->waitForExit(std::chrono::seconds(10)), 0) << editor->stderrText();
  // The command goes through a shell because $XDG_DATA_HOME has to be expanded in the desk's
  // environment, and the pattern stands in for the folder's name.
  const std::string edits = desk->run({"sh", "-c", "cat \"$XDG_DATA_HOME\"/vistel/edits/*/edits.json"}).out;
  // The search is for compact JSON, so a space after the colon would make it fail.
  EXPECT_NE(edits.find("\"kind\":\"blur\""), std::string::npos) << "kept as a mark: " << edits;
}

// Without an instance the editor's own process holds what it copied: closing the last
// editor leaves it serving the clipboard until another program takes it, then it ends.
TEST_P(AnnotateOnEachDesk, AStandaloneEditorsCopyOutlivesItsWindowUntilAnotherProgramCopies) {
  const QImage picture = blankPaper();
  const std::string file = desk->file("shot.png");
  ASSERT_TRUE(savePicture(picture, file));
  QRect shown;
  // Any box that is not empty will do here, since the test needs only a point on the picture to
  // click.
  ChildProcess *editor = openEditor(file, pictureOnScreen, shown);
  ASSERT_FALSE(shown.isEmpty());
  ASSERT_TRUE(desk->click(shown.center()));
  ASSERT_TRUE(desk->key("ctrl+c"));
  ASSERT_TRUE(waitUntil([&] { return desk->pasted("image/png").has_value(); })) << editor->stderrText();

  ASSERT_TRUE(desk->key("Escape")); // drops the tool
  ASSERT_TRUE(desk->key("Escape"));
  // The window counts as closed when no paper is left on the screen. This has to come before the
  // running() check, which would otherwise say nothing about a process without its window.
  ASSERT_TRUE(waitUntil([&] { return pictureOnScreen(desk->screen()).isEmpty(); })) << "the editor closes";
  EXPECT_TRUE(editor->running()) << "the process stays while it holds the clipboard";
  const std::optional<std::string> png = desk->pasted("image/png");
  ASSERT_TRUE(png);
  // QImage equality compares the format too, so the decoded PNG is first brought to the RGB32 of
  // the original.
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*png)).convertToFormat(QImage::Format_RGB32), picture);

  ASSERT_TRUE(desk->copyText("something else"));
  EXPECT_EQ(editor->waitForExit(std::chrono::seconds(10)), 0) << "another copy ends it";
}

// Paper with a block of black and white stripes, four pixels each, for a magnifier to show.
QImage paperWithStripes() {
  QImage picture(640, 360, QImage::Format_RGB32);
  picture.fill(paper);
  for (int y = 270; y < 350; ++y) {
    for (int x = 550; x < 630; ++x) {
      // The stripes follow multiples of 4: columns 552 to 555 are white and 556 to 559 black. The
      // block starts at 550, so its first black stripe is only two pixels wide.
      picture.setPixel(x, y, (x / 4) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  return picture;
}

// The paper's green is 200, so the limit is 150. Only this channel is compared, as it is by far
// the paper's strongest.
bool darkerThanPaper(QRgb pixel) {
  return qGreen(pixel) < qGreen(paper) * 3 / 4;
}

TEST_P(AnnotateOnEachDesk, EachNewKindIsDrawnSavedAndReopenedToMove) {
  const std::string file = desk->file("kinds.png");
  ASSERT_TRUE(savePicture(paperWithStripes(), file));
  QRect shown;
  ChildProcess *editor = openEditor(
      file,
      [](const QImage &screen) {
        const QRect found = pictureOnScreen(screen);
        return found.size() == QSize(640, 360) ? found : QRect();
      },
      shown);
  ASSERT_FALSE(shown.isEmpty());
  const auto at = [&](int x, int y) { return shown.topLeft() + QPoint(x, y); };
  ASSERT_TRUE(desk->click(at(630, 10))); // the window has the keys
  // The spotlight first, so the marks above it stay bright.
  const std::vector<std::tuple<const char *, QPoint, QPoint>> drags{
      {"s", {20, 240}, {120, 340}}, {"f", {20, 20}, {80, 60}},   {"o", {100, 20}, {160, 60}},
      {"d", {200, 30}, {330, 30}},  {"q", {30, 160}, {80, 120}}, {"k", {200, 200}, {250, 120}},
      {"m", {590, 310}, {470, 110}}};
  // For "q", "k" and "m" the drag starts at the spot pointed at or magnified and ends where the
  // mark sits: "q" starts at (30, 160) and has its disc at (80, 120).
  for (const auto &[key, from, to] : drags) {
    ASSERT_TRUE(desk->key(key));
    ASSERT_TRUE(desk->drag(at(from.x(), from.y()), at(to.x(), to.y()))) << key;
    // The callout takes typed words after its drag. Escape must end them, or the next tool's key,
    // "m", would be typed into the callout.
    if (std::string(key) == "k") {
      ASSERT_TRUE(desk->type("Hi"));
      ASSERT_TRUE(desk->key("Escape")); // ends the words
    }
  }
  // EXPECT is used because an ASSERT cannot return from a lambda that yields a value. `editor` is
  // captured by reference, so after the reopening a failure shows the new process's output.
  const auto saveAndLoad = [&] {
    const auto before = std::filesystem::last_write_time(file);
    EXPECT_TRUE(desk->key("ctrl+s"));
    EXPECT_TRUE(waitUntil([&] { return std::filesystem::last_write_time(file) != before; })) << editor->stderrText();
    QImage saved;
    EXPECT_TRUE(waitUntil([&] { return (saved = QImage(QString::fromStdString(file))).size() == QSize(640, 360); }));
    return saved.convertToFormat(QImage::Format_RGB32);
  };
  QImage saved = saveAndLoad();

  EXPECT_EQ(saved.pixel(70, 290), paper) << "lit by the spotlight";
  EXPECT_TRUE(darkerThanPaper(saved.pixel(300, 300))) << "dimmed around it";
  EXPECT_EQ(saved.pixel(50, 40), boxRed) << "the filled rectangle";
  EXPECT_EQ(saved.pixel(130, 40), boxRed) << "the filled ellipse";
  // Two pixels in from the corner of the ellipse's box. Outside the spotlight the paper is dimmed,
  // so the check is against red and not for equality with `paper`.
  EXPECT_NE(saved.pixel(102, 22), boxRed) << "outside the ellipse, inside its box";
  EXPECT_EQ(saved.pixel(265, 30), boxRed) << "the double arrow's shaft";
  // 18 pixels in from the tail at x 200 and 6 below the axis. The next check mirrors it, 18 pixels
  // before the tip at x 330.
  EXPECT_EQ(saved.pixel(218, 36), boxRed) << "its head at the tail";
  EXPECT_EQ(saved.pixel(312, 36), boxRed) << "and at the tip";
  EXPECT_NE(saved.pixel(265, 38), boxRed) << "beside the shaft";
  EXPECT_EQ(saved.pixel(70, 120), boxRed) << "the numbered pointer's disc";
  EXPECT_GT(count(saved, QRect(72, 110, 16, 20), nearlyWhite), 8) << "its number";
  // The midpoint between the drag's start at (30, 160) and the disc's centre at (80, 120).
  EXPECT_EQ(saved.pixel(55, 140), boxRed) << "its pointer";
  EXPECT_EQ(saved.pixel(253, 124), boxRed) << "the callout's box";
  EXPECT_GT(count(saved, QRect(258, 128, 30, 30), nearlyWhite), 10) << "its words";
  EXPECT_EQ(saved.pixel(234, 170), boxRed) << "its pointer";
  EXPECT_EQ(saved.pixel(390, 110), boxRed) << "the magnifier's rim";
  int stripes = 0;
  for (int x = 440; x < 500; ++x) {
    // Counts the changes between black and not black along the lens's middle row. Stripes of 4
    // pixels shown twice as wide change every 8, so 60 steps give 7.5 and the tolerance allows 7
    // or 8. Without magnification there would be about 15.
    stripes += (saved.pixel(x, 110) == qRgb(0, 0, 0)) != (saved.pixel(x + 1, 110) == qRgb(0, 0, 0));
  }
  EXPECT_NEAR(stripes, 60 / 8.0, 1) << "the stripes, twice as wide in the lens";
  ASSERT_TRUE(desk->key("Escape")); // drops the tool
  ASSERT_TRUE(desk->key("Escape"));
  EXPECT_EQ(editor->waitForExit(std::chrono::seconds(10)), 0) << editor->stderrText();

  // Reopened, the marks are objects again: the rectangle moves and leaves no trace.
  editor = openEditor(
      file,
      [](const QImage &screen) {
        // Only the spotlight's box shows the paper bright.
        const QRect lit = pictureOnScreen(screen);
        // The lit box is where the "s" drag put it, from (20, 240) to (120, 340), so the picture's
        // corner follows from it: lit paper at (320, 440) means a picture at (300, 200).
        return lit.size() == QSize(100, 100) ? QRect(lit.topLeft() - QPoint(20, 240), QSize(640, 360)) : QRect();
      },
      shown);
  ASSERT_FALSE(shown.isEmpty());
  ASSERT_TRUE(desk->key("v"));
  // The press is on the middle of the filled rectangle, and the drag moves it 320 to the right, so
  // its centre should land on (370, 40).
  ASSERT_TRUE(desk->drag(at(50, 40), at(370, 40)));
  saved = saveAndLoad();
  EXPECT_EQ(saved.pixel(370, 40), boxRed) << "the rectangle, moved";
  EXPECT_TRUE(darkerThanPaper(saved.pixel(50, 40))) << "dimmed paper where it was";
  EXPECT_EQ(saved.pixel(130, 40), boxRed) << "the others stay";
  ASSERT_TRUE(desk->key("Escape")); // drops the selection
  ASSERT_TRUE(desk->key("Escape"));
  EXPECT_EQ(editor->waitForExit(std::chrono::seconds(10)), 0) << editor->stderrText();
}

// The box of the red pixels of `area` in `picture`.
QRect redIn(const QImage &picture, const QRect &area) {
  QRect found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (picture.pixel(x, y) == boxRed) {
        // A null rectangle united with another gives the other, so the first red pixel starts the
        // box. With no red at all the result stays QRect(), which callers compare with or test by
        // isEmpty().
        found = found.united(QRect(x, y, 1, 1));
      }
    }
  }
  return found;
}

// Bold words are measured as wide as they are drawn: a press on the last "!" picks them,
// they move whole, and undoing them leaves nothing on the screen.
TEST_P(AnnotateOnEachDesk, BoldWordsArePickedMovedAndUndoneToTheirLastLetter) {
  const std::string file = desk->file("words.png");
  ASSERT_TRUE(savePicture(blankPaper(), file));
  QRect shown;
  ChildProcess *editor = openEditor(
      file,
      [](const QImage &screen) {
        const QRect found = pictureOnScreen(screen);
        return found.size() == QSize(400, 300) ? found : QRect();
      },
      shown);
  ASSERT_FALSE(shown.isEmpty());
  const auto at = [&](int x, int y) { return shown.topLeft() + QPoint(x, y); };
  ASSERT_TRUE(desk->click(at(390, 290)));
  ASSERT_TRUE(desk->key("t"));
  ASSERT_TRUE(desk->click(at(20, 60)));
  ASSERT_TRUE(desk->type("Wide Bold Words!!!"));
  ASSERT_TRUE(desk->key("Escape"));
  QRect words;
  // Only red inside the picture is measured. The box is in screen coordinates, which the press on
  // the last letter needs.
  ASSERT_TRUE(waitUntil([&] { return (words = redIn(desk->screen(), shown)).width() > 150; }));
  // The last "!" is the rightmost red column; press on it.
  const QImage screen = desk->screen();
  QPoint bang;
  // A default QPoint is null, which keeps the loop going until the first red pixel of that column
  // is found.
  for (int y = words.top(); y <= words.bottom() && bang.isNull(); ++y) {
    if (screen.pixel(words.right(), y) == boxRed) {
      bang = QPoint(words.right(), y);
    }
  }
  ASSERT_TRUE(desk->key("v"));
  ASSERT_TRUE(desk->drag(bang, bang + QPoint(0, 120)));
  const auto before = std::filesystem::last_write_time(file);
  ASSERT_TRUE(desk->key("ctrl+s"));
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::last_write_time(file) != before; })) << editor->stderrText();
  QImage saved;
  ASSERT_TRUE(waitUntil([&] { return (saved = QImage(QString::fromStdString(file))).size() == QSize(400, 300); }));
  saved = saved.convertToFormat(QImage::Format_RGB32);
  // Back from screen to picture coordinates: with the picture at x 300, a word starting at x 322
  // is at 22 in the file.
  const QRect placed = words.translated(-shown.topLeft());
  // The four extra pixels on each side also catch remains just outside the measured box.
  EXPECT_EQ(redIn(saved, placed.adjusted(-4, -4, 4, 4)), QRect()) << "nothing left where the words were";
  // The screen's antialiasing may differ by a pixel from the file's.
  const QRect moved = redIn(saved, placed.translated(0, 120).adjusted(-4, -4, 4, 4));
  EXPECT_NEAR(moved.left(), placed.left(), 2) << "every letter moved";
  EXPECT_NEAR(moved.right(), placed.right(), 2) << "to the last";

  ASSERT_TRUE(desk->key("ctrl+z")); // the move
  ASSERT_TRUE(desk->key("ctrl+z")); // the words
  EXPECT_TRUE(waitUntil([&] { return redIn(desk->screen(), shown).isEmpty(); })) << "no letter stays on the screen";
  // The two redos bring back the words and then their move, in that order, which is the state that
  // was saved.
  ASSERT_TRUE(desk->key("ctrl+shift+z"));
  ASSERT_TRUE(desk->key("ctrl+shift+z")); // as saved again: nothing to ask on closing
  ASSERT_TRUE(desk->key("Escape"));
  EXPECT_EQ(editor->waitForExit(std::chrono::seconds(10)), 0) << editor->stderrText();
}

// Each TEST_P runs once per desk. The last function makes the desk's name the end of the test's
// name, so names must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Desks, AnnotateOnEachDesk,
    ::testing::Values(Desk{"x11", [] { return std::unique_ptr<EditorDesk>(std::make_unique<XEditorDesk>()); }},
                      Desk{"sway", [] { return std::unique_ptr<EditorDesk>(std::make_unique<SwayEditorDesk>()); }}),
    [](const ::testing::TestParamInfo<Desk> &row) { return std::string(row.param.name); });

} // namespace
