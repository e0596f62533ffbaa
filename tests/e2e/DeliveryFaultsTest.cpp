// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user meets after a capture when things go wrong, end to end: the card's Copy
// keeps the card, a save folder that refuses the file (unwritable, full) keeps the
// capture where the card says it is and saves again once it can, temporary copies live
// in the cache and are pruned, and the Recent submenu switches its Alt forms live.
#include "Pictures.h"
#include "VistelReady.h"
#include "VistelWindows.h"
#include "XSession.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/mount.h>

namespace {

namespace fs = std::filesystem;

using Geometry = VistelWindow;

std::set<std::string> captureFiles(const std::string &folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto &entry : fs::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void writePreferences(const XSession &session, const std::string &json) {
  fs::create_directories(session.configHome() + "/vistel");
  std::ofstream(session.configHome() + "/vistel/preferences.json") << json;
}

const QColor pictureColor(40, 110, 200);

// The desktop under a plain picture; captures of it are small files.
class DeliveryFaultsTest : public ::testing::Test {
protected:
  static XSession::Options options() {
    XSession::Options o;
    o.windowManager = true;
    return o;
  }

  void SetUp() override {
    QImage plain(1280, 800, QImage::Format_RGB32);
    plain.fill(pictureColor);
    picture = plain;
    const std::string path = session.directory() + "/plain.png";
    ASSERT_TRUE(plain.save(QString::fromStdString(path)));
    ChildProcess &background =
        session.start({XSession::binary("probe_picture"), "--image", path, "--rect", "0,0,1280,800"});
    ASSERT_TRUE(background.waitForOutput("shown"));
    ASSERT_TRUE(session.mouseMove(400, 400));
  }

  void startVistel(const std::string &preferences) {
    writePreferences(session, preferences);
    vistel = &session.start({XSession::binary("vistel")});
    ASSERT_TRUE(waitForVistel(session)) << vistel->stderrText();
  }

  // Captures the screen and waits for the new card; its frame.
  std::optional<Geometry> captureAndWaitForCard(const std::string &previousCard = {}) {
    if (!session.key("ctrl+shift+3")) {
      return std::nullopt;
    }
    std::optional<Geometry> card;
    if (!waitUntil([&] { return (card = cardWindow(session, previousCard)).has_value(); })) {
      ADD_FAILURE() << "no card; vistel said:\n" << vistel->stderrText();
    }
    return card;
  }

  std::string unsavedFolder() const { return session.dataHome() + "/vistel/Unsaved"; }

  // With a save folder that takes files, refuses them (`refuse`), then takes them again
  // (`allow`): the refused capture is kept where the card says, and saving resumes.
  void checkRefusedSaveIsKeptAndSaid(const std::string &saveFolder, const std::function<void()> &refuse,
                                     const std::function<void()> &allow) {
    const std::optional<Geometry> saved = captureAndWaitForCard();
    ASSERT_TRUE(saved);
    ASSERT_TRUE(waitUntil([&] { return captureFiles(saveFolder).size() == 1; })) << "saves while it can";

    refuse();
    const std::optional<Geometry> failed = captureAndWaitForCard(saved->id);
    ASSERT_TRUE(failed);
    std::set<std::string> kept;
    ASSERT_TRUE(waitUntil([&] { return (kept = captureFiles(unsavedFolder())).size() == 1; }))
        << "the capture is kept where the card says; vistel said:\n"
        << vistel->stderrText();
    EXPECT_EQ(differences(loaded(unsavedFolder() + "/" + *kept.begin()), picture), 0);
    EXPECT_GT(failed->height, saved->height) << "the card carries the failure under its buttons";

    allow();
    const std::optional<Geometry> again = captureAndWaitForCard(failed->id);
    ASSERT_TRUE(again);
    std::set<std::string> files;
    EXPECT_TRUE(waitUntil([&] { return (files = captureFiles(saveFolder)).size() == 2; }))
        << "saving works again once the folder takes files";
    for (const std::string &name : files) {
      EXPECT_TRUE(name.rfind("Vistel ", 0) == 0 || name == ".filler") << name << ": no half-written file is left";
    }
    EXPECT_EQ(again->height, saved->height) << "and the card is the usual one";
    EXPECT_EQ(captureFiles(unsavedFolder()).size(), 1U);
  }

  XSession session{options()};
  QImage picture;
  ChildProcess *vistel = nullptr;
};

// Disabled: opening the card under the pointer does not yet show here (the opened card's
// pixel check never passes, on either of two points tried); Copy keeping the card is checked
// by CaptureDeliveryTest.CardButtons meanwhile.
TEST_F(DeliveryFaultsTest, TheCardsCopyConfirmsOnTheCardAndTheCardStays) {
  startVistel(R"({"didLaunchBefore": true, "saveFolderPath": ")" + session.home() + R"(/Shots"})");
  const std::optional<Geometry> card = captureAndWaitForCard();
  ASSERT_TRUE(card);
  // The card's light material in its left margin, half-way down, once it is fully out
  // (peeking, the desktop shows there).
  const auto cardOut = [&] {
    return QColor(session.grabRoot().pixel(card->x + 5, card->y + card->height / 2)).lightness() > 200;
  };
  ASSERT_TRUE(waitUntil(
      [&] {
        // From outside onto its visible half, again until it opens: the card listens only
        // once its slide in has settled, and a pointer already on it then is no entry.
        session.mouseMove(400, 400);
        session.mouseMove(card->x + cardPanelWidth - 40, card->y + card->height / 2);
        return waitUntil(cardOut, std::chrono::milliseconds(1500));
      },
      std::chrono::seconds(40)))
      << "the card opens under the pointer";

  session.offerClipboard("something else", "text/plain");
  const QRect caption(card->x + 10, card->y + card->height - 32, 140, 22);
  const QImage before = session.grab(caption.x(), caption.y(), caption.width(), caption.height());
  // The Copy button: the first of three 22-point buttons at the right of the bottom row.
  ASSERT_TRUE(session.mouseMove(card->x + 164 + 11, card->y + card->height - 10 - 11));
  ASSERT_TRUE(session.click());

  const std::set<std::string> saved = captureFiles(session.home() + "/Shots");
  ASSERT_EQ(saved.size(), 1U);
  const std::string file = readFile(session.home() + "/Shots/" + *saved.begin());
  EXPECT_TRUE(waitUntil([&] { return session.clipboardBytes("image/png") == file; })) << "Copy copied";
  EXPECT_TRUE(waitUntil([&] {
    return differences(session.grab(caption.x(), caption.y(), caption.width(), caption.height()), before) > 20;
  })) << "the caption row confirms";
  const std::optional<Geometry> still = cardWindow(session);
  ASSERT_TRUE(still) << "the card is still there";
  EXPECT_EQ(still->id, card->id);
  EXPECT_TRUE(cardOut());
  EXPECT_EQ(vistelWindows(session).size(), 1U) << "no toast beside it";
}

TEST_F(DeliveryFaultsTest, AnUnwritableSaveFolderKeepsTheCaptureAndSavesAgainOnceItCan) {
  const std::string folder = session.directory() + "/Shots";
  startVistel(R"({"didLaunchBefore": true, "saveFolderPath": ")" + folder + R"("})");
  // A file where the folder should be: refused even for root, who may write anywhere else.
  checkRefusedSaveIsKeptAndSaid(
      folder,
      [&] {
        fs::rename(folder, folder + ".away");
        std::ofstream(folder) << "not a folder";
      },
      [&] {
        fs::remove(folder);
        fs::rename(folder + ".away", folder);
      });
}

// A tmpfs of a few hundred KiB, mounted for one test and detached after it.
class SmallDisk {
public:
  explicit SmallDisk(std::string path) : path_(std::move(path)) {
    fs::create_directories(path_);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0) {
      error_ = std::strerror(errno);
    }
  }
  ~SmallDisk() {
    if (error_.empty()) {
      ::umount2(path_.c_str(), MNT_DETACH);
    }
  }
  SmallDisk(const SmallDisk &) = delete;
  SmallDisk &operator=(const SmallDisk &) = delete;
  const std::string &error() const { return error_; }

  // Writes one file until the disk is full.
  void fill(const std::string &name) const {
    std::ofstream filler(path_ + "/" + name, std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1024 && filler.write(block.data(), std::streamsize(block.size())); ++i) {
      filler.flush();
    }
  }

private:
  std::string path_;
  std::string error_;
};

TEST_F(DeliveryFaultsTest, AFullDiskKeepsTheCaptureAndSavesAgainOnceThereIsRoom) {
  const std::string folder = session.directory() + "/small";
  SmallDisk disk(folder);
  if (!disk.error().empty()) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (it needs root): " << disk.error();
  }
  startVistel(R"({"didLaunchBefore": true, "saveFolderPath": ")" + folder + R"("})");
  checkRefusedSaveIsKeptAndSaid(
      folder, [&] { disk.fill(".filler"); }, [&] { fs::remove(folder + "/.filler"); });
}

TEST_F(DeliveryFaultsTest, TemporaryCopiesLiveInTheCacheAndOnlyWhileNeeded) {
  const std::string cache = session.home() + "/.cache/vistel";
  fs::create_directories(cache);
  std::ofstream(cache + "/Vistel 2020-01-01 at 00.00.00.png") << "left by an earlier run";
  std::ofstream(cache + "/notes.txt") << "not Vistel's";
  startVistel(R"({"didLaunchBefore": true, "saveToDisk": false})");
  EXPECT_EQ(captureFiles(cache).count("Vistel 2020-01-01 at 00.00.00.png"), 0U) << "pruned at start";
  EXPECT_EQ(captureFiles(cache).count("notes.txt"), 1U);

  ASSERT_TRUE(captureAndWaitForCard());
  std::vector<std::string> copies;
  ASSERT_TRUE(waitUntil([&] {
    copies.clear();
    for (const std::string &name : captureFiles(cache)) {
      if (name.rfind("Vistel ", 0) == 0) {
        copies.push_back(name);
      }
    }
    return copies.size() == 1;
  })) << "one temporary copy";
  EXPECT_EQ(captureFiles(cache).count("notes.txt"), 1U) << "what is not Vistel's capture stays";
  EXPECT_EQ(differences(loaded(cache + "/" + copies.front()), picture), 0);
  EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all) << "private";
  for (const std::string &name : captureFiles(session.runtimeDir() + "/vistel")) {
    EXPECT_EQ(name.find(".png"), std::string::npos) << name << " in the runtime folder";
  }
}

// Where tesseract reads `word` in a picture of the screen; its centre.
std::optional<QPoint> findWord(XSession &session, const Geometry &area, const std::string &word) {
  const QImage picture = session.grab(area.x, area.y, area.width, area.height);
  const std::string path = session.directory() + "/words.png";
  picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .save(QString::fromStdString(path));
  std::istringstream rows(session.run({"tesseract", path, "-", "--psm", "6", "tsv"}).out);
  for (std::string row; std::getline(rows, row);) {
    std::vector<std::string> cells;
    std::istringstream fields(row);
    for (std::string cell; std::getline(fields, cell, '\t');) {
      cells.push_back(cell);
    }
    if (cells.size() == 12 && cells[11] == word) {
      return QPoint(area.x + (std::stoi(cells[6]) + std::stoi(cells[8]) / 2) / 2,
                    area.y + (std::stoi(cells[7]) + std::stoi(cells[9]) / 2) / 2);
    }
  }
  return std::nullopt;
}

std::string readText(XSession &session, const Geometry &area) {
  const QImage picture = session.grab(area.x, area.y, area.width, area.height);
  const std::string path = session.directory() + "/text.png";
  picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .save(QString::fromStdString(path));
  return session.run({"tesseract", path, "-", "--psm", "6"}).out;
}

TEST(RecentMenuOnScreen, HoldingAltShowsTheOpenFormsWhileTheMenuIsOpen) {
  XSession::Options options;
  options.windowManager = true;
  options.tray = true;
  XSession session(options);
  writePreferences(session, R"({"didLaunchBefore": true, "showThumbnail": false})");
  ChildProcess &vistel = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(waitForVistel(session)) << vistel.stderrText();
  std::vector<Geometry> windows;
  ASSERT_TRUE(waitUntil([&] { return (windows = vistelWindows(session)).size() == 1; })) << "the tray icon";
  const Geometry icon = windows.front();
  ASSERT_TRUE(session.key("ctrl+shift+3"));
  ASSERT_TRUE(waitUntil([&] { return captureFiles(session.home() + "/Pictures/Vistel").size() == 1; }))
      << vistel.stderrText();
  // The confirmation toast leaves by itself.
  ASSERT_TRUE(waitUntil([&] { return vistelWindows(session).size() == 1; }, std::chrono::seconds(15)));

  ASSERT_TRUE(session.mouseMove(icon.x + icon.width / 2, icon.y + icon.height / 2));
  ASSERT_TRUE(session.click(3));
  std::optional<Geometry> menu;
  ASSERT_TRUE(waitUntil([&] {
    for (const Geometry &window : vistelWindows(session)) {
      if (window.id != icon.id && window.height > 150) {
        menu = window;
      }
    }
    return menu.has_value();
  }));
  std::optional<QPoint> recent;
  ASSERT_TRUE(
      waitUntil([&] { return (recent = findWord(session, *menu, "Recent")).has_value(); }, std::chrono::seconds(15)));
  ASSERT_TRUE(session.mouseMove(recent->x(), recent->y()));
  std::optional<Geometry> submenu;
  ASSERT_TRUE(waitUntil([&] {
    for (const Geometry &window : vistelWindows(session)) {
      if (window.id != icon.id && window.id != menu->id) {
        submenu = window;
      }
    }
    return submenu.has_value();
  })) << "the Recent submenu opens";
  const std::string plain = readText(session, *submenu);
  EXPECT_EQ(plain.find("Open"), std::string::npos) << plain;

  // Alt goes down with the submenu open: the open forms stand in, and it stays open. (Its
  // width need not change: the hint under the entries may be its widest line.)
  const auto shownText = [&] {
    for (const Geometry &window : vistelWindows(session)) {
      if (window.id == submenu->id) {
        return readText(session, window);
      }
    }
    return std::string();
  };
  ASSERT_TRUE(session.keyDown("alt"));
  std::string open;
  EXPECT_TRUE(waitUntil([&] { return (open = shownText()).find("Open") != std::string::npos; }))
      << "the submenu did not switch while open:\n"
      << open;

  // Up again: the copy forms are back.
  ASSERT_TRUE(session.keyUp("alt"));
  std::string copy;
  EXPECT_TRUE(waitUntil([&] {
    copy = shownText();
    return !copy.empty() && copy.find("Open") == std::string::npos;
  })) << "the submenu did not switch back:\n"
      << copy;
  session.key("Escape");
}

} // namespace
