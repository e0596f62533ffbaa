// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/CaptureDelivery.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "feedback/FeedbackPanel.h"
#include "feedback/HUD.h"
#include "feedback/ThumbButton.h"
#include "feedback/ThumbnailView.h"
#include "feedback/ToastView.h"
#include "history/CaptureHistory.h"
#include "hotkeys/HotKeyManager.h"
#include "settings/Settings.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// Drives CaptureDelivery against a fake desktop whose clipboard, workspace, sound player, encoder
// and queue record what reaches them. A test sets the switches in Settings, calls deliver() with
// one solid-colour picture, and then compares the recorded writes, the history and the panel the
// HUD shows. CaptureDelivery works on the same Settings, HUD and CaptureHistory objects that the
// test inspects, so a result is read straight from them. Time passes only when a test advances the
// fake queue, which makes toast and card lifetimes exact.
const QDateTime noon(QDate(2024, 3, 5), QTime(14, 7, 9));
const QString saveFolder = QStringLiteral("/home/user/Pictures/Vistel");
// Where a capture gets its file when saving is switched off, or when neither the save folder nor
// the one below accepts it.
const QString temporary = QStringLiteral("/home/user/.cache/vistel");
// Where a capture goes when the save folder refuses it. Notices show this path with the home
// folder shortened to a tilde.
const QString unsaved = QStringLiteral("/home/user/.local/share/vistel/Unsaved");
// Spells out the instant in noon. deliver() is given no time, so tests expecting this name rely on
// the fake desktop's date being the same. Advancing the queue does not change that date: in
// CardButtons a delivery more than 8 s later still gets this name, with a number.
const QString pngName = QStringLiteral("Vistel 2024-03-05 at 14.07.09.png");

// Passes every call on to the fake and notes it in a shared journal, to check order.
struct JournalClipboard : Clipboard {
  // Keeps references only, so both the wrapped clipboard and the journal must outlive this object.
  JournalClipboard(Clipboard &wrapped, QStringList &log) : inner(wrapped), journal(log) {}
  void writeData(const std::vector<Representation> &r) override {
    journal << "clipboard";
    inner.writeData(r);
  }
  void writeText(const QString &t) override { inner.writeText(t); }
  void writeImage(const QImage &i) override { inner.writeImage(i); }
  // Leaves the same journal word as writeData(), so an order check holds whichever of the two
  // calls carries the picture.
  void writeEncodedImage(const QString &type, const QByteArray &data) override {
    journal << "clipboard";
    inner.writeEncodedImage(type, data);
  }
  void whenReleased(std::function<void()> released) override { inner.whenReleased(std::move(released)); }
  Clipboard &inner;
  QStringList &journal;
};
// Notes the shutter but passes beep() on silently, so the journal's "sound" can only mean the
// shutter.
struct JournalSound : SoundPlayer {
  JournalSound(SoundPlayer &wrapped, QStringList &log) : inner(wrapped), journal(log) {}
  void playShutter() override {
    journal << "sound";
    inner.playShutter();
  }
  void beep() override { inner.beep(); }
  SoundPlayer &inner;
  QStringList &journal;
};
// Notes the call before encoding and uses one word for both formats. Encoding the same capture
// twice would therefore show up as a second entry.
struct JournalEncoder : ImageEncoder {
  JournalEncoder(ImageEncoder &wrapped, QStringList &log) : inner(wrapped), journal(log) {}
  std::optional<QByteArray> png(const QImage &image) override {
    journal << "encode";
    return inner.png(image);
  }
  std::optional<QByteArray> jpeg(const QImage &image, double quality) override {
    journal << "encode";
    return inner.jpeg(image, quality);
  }
  ImageEncoder &inner;
  QStringList &journal;
};

class CaptureDeliveryTest : public ::testing::Test {
protected:
  // The pointer lies inside the one screen. The fill matters because a new QImage holds undefined
  // pixels, and the tests compare pictures pixel by pixel.
  CaptureDeliveryTest() {
    fake.screens.add({0, 0, 1920, 1080}, 1, 1);
    fake.pointer.position = {400, 300};
    image.fill(Qt::darkCyan);
  }

  // Sets all four switches at once. Tests that skip this run on the initial settings, under which
  // a delivery copies, saves, plays the shutter and shows the card.
  void set(bool copy, bool save, bool thumbnail, bool sound) {
    settings.setCopyToClipboard(copy);
    settings.setSaveToDisk(save);
    settings.setShowThumbnail(thumbnail);
    settings.setPlaySound(sound);
  }
  // Null when nothing is on screen and also when the panel shows something other than a toast, so
  // a null result alone does not mean an empty screen.
  const ToastView *toast() const {
    return hud.panel() != nullptr ? qobject_cast<const ToastView *>(hud.panel()->content()) : nullptr;
  }
  // Searches the panel's descendants, whereas a toast is the panel's content itself.
  ThumbnailView *card() const { return hud.panel() != nullptr ? hud.panel()->findChild<ThumbnailView *>() : nullptr; }
  // Converts to the format of the test picture, because QImage equality also compares the pixel
  // format and a decoder may choose another. Bytes that cannot be decoded give a null image, which
  // fails the comparison.
  QImage decoded(const QByteArray &bytes) const {
    QImage result;
    result.loadFromData(bytes);
    return result.convertToFormat(QImage::Format_RGB32);
  }

  // Members are built from top to bottom and each one takes objects declared above it, so this
  // order must stay. Destruction runs the other way, and the delivery goes before the settings,
  // HUD and history it uses.
  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound};
  HUD hud{DesktopServices::hud(fake.desktop)};
  CaptureHistory history;
  CaptureDelivery delivery{DesktopServices::delivery(fake.desktop), settings, hud, history};
  QImage image{QSize(640, 360), QImage::Format_RGB32};
};

TEST_F(CaptureDeliveryTest, FileNames) {
  EXPECT_EQ(CaptureDelivery::fileName(ImageFormat::png, noon), pngName);
  // Midnight shows that hours, minutes and seconds are padded to two digits, and that the JPEG
  // extension is jpg.
  EXPECT_EQ(CaptureDelivery::fileName(ImageFormat::jpeg, QDateTime(QDate(2025, 12, 31), QTime(0, 0, 0))),
            "Vistel 2025-12-31 at 00.00.00.jpg");
  // Number 1 stands for the plain name, so a search for a free name can count up from 1. From 2 on
  // the number goes before the extension.
  EXPECT_EQ(CaptureDelivery::numberedName(pngName, 1), pngName);
  EXPECT_EQ(CaptureDelivery::numberedName(pngName, 2), "Vistel 2024-03-05 at 14.07.09 (2).png");
  EXPECT_EQ(CaptureDelivery::numberedName(pngName, 12), "Vistel 2024-03-05 at 14.07.09 (12).png");
  // The size is always there, while the copied and saved parts appear only when their step
  // succeeded, in that order.
  EXPECT_EQ(CaptureDelivery::caption({1920, 1080}, true, true), "1920 × 1080 · copied · saved");
  EXPECT_EQ(CaptureDelivery::caption({200, 100}, false, true), "200 × 100 · saved");
  EXPECT_EQ(CaptureDelivery::caption({1920, 1080}, false, false), "1920 × 1080");
}

TEST_F(CaptureDeliveryTest, StepsRunInOrder) {
  QStringList journal;
  JournalClipboard clipboard(fake.clipboard, journal);
  JournalSound sound(fake.sound, journal);
  JournalEncoder encoder(fake.imageEncoder, journal);
  // A second delivery built from the journaling wrappers. It shares the fixture's settings, HUD
  // and history, so card() and history show its results.
  CaptureDelivery journaled{{fake.queue, fake.workspace, clipboard, sound, encoder}, settings, hud, history};
  fake.workspace.unwritableFolders.insert(saveFolder); // the save fails, so the kept copy follows it

  journaled.deliver(image);
  // The workspace keeps its own list of writes, which is added here once deliver() has returned.
  // The refused write to the save folder is not in it, so a single file entry is expected.
  for (const QString &path : fake.workspace.writeOrder) {
    journal << QStringLiteral("file ") + path;
  }
  // One encode entry means that the clipboard and the file are served by the same encoded bytes.
  EXPECT_EQ(journal, (QStringList{"encode", "clipboard", "sound", "file " + unsaved + "/" + pngName}));
  ASSERT_EQ(history.items().size(), 1U);
  EXPECT_EQ(history.items().front().url, QUrl::fromLocalFile(unsaved + "/" + pngName));
  ASSERT_NE(card(), nullptr) << "the card comes last";
  // The caption claims only what worked: "saved" is missing although the capture has a file in the
  // Unsaved folder.
  EXPECT_EQ(card()->caption(), "640 × 360 · copied");
  EXPECT_EQ(card()->notice(), "Could not save: Permission denied\nKept in ~/.local/share/vistel/Unsaved")
      << "and says what failed, and where the capture is";
}

TEST_F(CaptureDeliveryTest, EverySwitchCombination) {
  // Each of the four low bits is one switch, which gives 16 rounds. For example, bits = 5 is
  // binary 0101: copy and thumbnail on, save and sound off.
  for (int bits = 0; bits < 16; ++bits) {
    const bool copy = bits & 1, save = bits & 2, thumbnail = bits & 4, sound = bits & 8;
    SCOPED_TRACE(testing::Message() << "copy " << copy << " save " << save << " thumbnail " << thumbnail << " sound "
                                    << sound);
    // Every round needs a fresh desktop. Otherwise counters would add up, and the file name would
    // already be taken and get a number.
    FakeDesktop local;
    local.screens.add({0, 0, 1920, 1080}, 1, 1);
    HotKeyManager localKeys{local.hotKeys};
    Settings localSettings{local.preferences, local.loginItem, localKeys, local.eventMonitor, local.sound};
    HUD localHud{DesktopServices::hud(local.desktop)};
    CaptureHistory localHistory;
    CaptureDelivery localDelivery{DesktopServices::delivery(local.desktop), localSettings, localHud, localHistory};
    localSettings.setCopyToClipboard(copy);
    localSettings.setSaveToDisk(save);
    localSettings.setShowThumbnail(thumbnail);
    localSettings.setPlaySound(sound);

    localDelivery.deliver(image);

    // One write carries both picture formats, so the count is 1 and not 2.
    EXPECT_EQ(local.clipboard.writes, copy ? 1 : 0);
    if (copy) {
      ASSERT_EQ(local.clipboard.data.size(), 1U);
      EXPECT_EQ(local.clipboard.data.front().first, "image/png");
      EXPECT_EQ(decoded(local.clipboard.data.front().second), image);
      EXPECT_TRUE(local.clipboard.secondImageFormat) << "and the picture in a second format";
    }
    // With saving off the capture still gets a file, because the history entry has to point at
    // one.
    const QString file = (save ? saveFolder : temporary) + "/" + pngName;
    EXPECT_EQ(local.workspace.writeOrder, QStringList{file}) << "saved, or else one private copy";
    EXPECT_EQ(decoded(local.workspace.written[file]), image);
    // With saving off the save folder must not even be created.
    EXPECT_EQ(local.workspace.folders.count(saveFolder), save ? 1U : 0U);
    ASSERT_EQ(localHistory.items().size(), 1U);
    EXPECT_EQ(localHistory.items().front().url, QUrl::fromLocalFile(file));
    EXPECT_EQ(local.sound.shutters, sound ? 1 : 0);

    const QString caption = QStringLiteral("640 × 360") + (copy ? " · copied" : "") + (save ? " · saved" : "");
    FeedbackPanel *panel = localHud.panel();
    ASSERT_NE(panel, nullptr);
    if (thumbnail) {
      auto *view = panel->findChild<ThumbnailView *>();
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->caption(), caption);
      EXPECT_EQ(view->image(), image);
    } else {
      auto *view = qobject_cast<ToastView *>(panel->content());
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->text(), caption);
      EXPECT_EQ(view->symbol(), "checkmark.circle.fill");
      // 2.49 s is just short of the toast's 2.5 s, and the 0.02 s after it brings the clock to
      // 2.51 s, just past.
      local.queue.advance(2.49);
      EXPECT_EQ(localHud.panel(), panel) << "shown for 2.5 s";
      local.queue.advance(0.02);
      EXPECT_EQ(localHud.panel(), nullptr);
    }
  }
}

TEST_F(CaptureDeliveryTest, ARefusedSaveIsKeptAsideAndSaidLongEnoughToRead) {
  struct Case {
    const char *name;
    // This case hands its reason to the fake as the error text. For the other two the fake
    // supplies its own text, which must equal the reason given here.
    bool folderFails;
    bool full;
    const char *reason;
  };
  for (const Case c : {Case{"the folder cannot be created", true, false, "Read-only file system"},
                       Case{"the file cannot be written", false, false, "Permission denied"},
                       Case{"the disk is full", false, true, "No space left on device"}}) {
    for (const bool thumbnail : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (thumbnail ? ", card" : ", toast"));
      FakeDesktop local;
      local.screens.add({0, 0, 1920, 1080}, 1, 1);
      HotKeyManager localKeys{local.hotKeys};
      Settings localSettings{local.preferences, local.loginItem, localKeys, local.eventMonitor, local.sound};
      HUD localHud{DesktopServices::hud(local.desktop)};
      CaptureHistory localHistory;
      CaptureDelivery localDelivery{DesktopServices::delivery(local.desktop), localSettings, localHud, localHistory};
      if (c.folderFails) {
        local.workspace.folderFailure = QString::fromLatin1(c.reason);
      } else if (c.full) {
        local.workspace.fullFolders.insert(saveFolder);
      } else {
        local.workspace.unwritableFolders.insert(saveFolder);
      }
      localSettings.setShowThumbnail(thumbnail);

      // The spec's own operation still says it in a toast.
      EXPECT_FALSE(localDelivery.save("bytes", ImageFormat::png));
      // save() used alone reports with a toast whatever the thumbnail switch says; only deliver()
      // can put the message on the card.
      auto *toastView = qobject_cast<ToastView *>(localHud.panel()->content());
      ASSERT_NE(toastView, nullptr);
      EXPECT_EQ(toastView->text(), QStringLiteral("Could not save: ") + c.reason);
      EXPECT_EQ(toastView->symbol(), "exclamationmark.triangle.fill");

      localDelivery.deliver(image);
      const QString kept = unsaved + "/" + pngName;
      // Exactly one entry shows two things: neither refused attempt counts as a write, and the
      // save() call above kept no copy of its own. Keeping the capture aside is the work of
      // deliver().
      EXPECT_EQ(local.workspace.writeOrder, QStringList{kept}) << "kept where it survives";
      EXPECT_EQ(decoded(local.workspace.written[kept]), image);
      ASSERT_EQ(localHistory.items().size(), 1U);
      EXPECT_EQ(localHistory.items().front().url, QUrl::fromLocalFile(kept));
      const QString notice = QStringLiteral("Could not save: ") + c.reason + "\nKept in ~/.local/share/vistel/Unsaved";
      FeedbackPanel *panel = localHud.panel();
      ASSERT_NE(panel, nullptr);
      if (thumbnail) {
        auto *view = panel->findChild<ThumbnailView *>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->caption(), "640 × 360 · copied");
        EXPECT_EQ(view->notice(), notice);
        // The plan made from the picture size alone is that of a card without a notice, so it
        // serves as the baseline.
        EXPECT_GT(view->plan().size.height(), ThumbnailPlan::make(image.size()).size.height())
            << "the notice has room of its own";
        // Reveal must lead to the copy that exists, not to the path where saving was refused.
        view->revealButton()->click();
        EXPECT_EQ(local.workspace.revealed, QStringList{kept});
      } else {
        auto *view = qobject_cast<ToastView *>(panel->content());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->text(), notice) << "not replaced by the caption";
        EXPECT_EQ(view->symbol(), "exclamationmark.triangle.fill");
        // 3.99 s is well past the 2.5 s of an ordinary caption toast, so this fails if the notice
        // gets the shorter time.
        local.queue.advance(3.99);
        EXPECT_EQ(localHud.panel(), panel) << "shown for 4 s";
      }

      // Once the folder takes files again, saving works as before.
      local.workspace.folderFailure.reset();
      local.workspace.fullFolders.clear();
      local.workspace.unwritableFolders.clear();
      // The plain name is still free in the save folder because nothing was written there, so the
      // expected path has no number.
      localDelivery.deliver(image);
      EXPECT_EQ(local.workspace.writeOrder.last(), saveFolder + "/" + pngName);
      if (thumbnail) {
        ASSERT_NE(localHud.panel()->findChild<ThumbnailView *>(), nullptr);
        // The new card starts without a notice; the earlier failure must not carry over.
        EXPECT_EQ(localHud.panel()->findChild<ThumbnailView *>()->notice(), QString());
      } else {
        EXPECT_EQ(qobject_cast<ToastView *>(localHud.panel()->content())->text(), "640 × 360 · copied · saved");
      }
    }
  }
}

TEST_F(CaptureDeliveryTest, WhenNoFolderTakesTheCaptureTheNoticeSaysSo) {
  // Both lasting folders are full, which leaves the temporary one as the last resort.
  fake.workspace.fullFolders = {saveFolder, unsaved};
  delivery.deliver(image);
  ASSERT_NE(card(), nullptr);
  // The temporary copy does not count as kept, since it is deleted once neither the list nor the
  // card needs it.
  EXPECT_EQ(card()->notice(), "Could not save: No space left on device\nNot kept on disk");
  EXPECT_EQ(fake.workspace.writeOrder, QStringList{temporary + "/" + pngName}) << "the card still has a file";
}

TEST_F(CaptureDeliveryTest, TemporaryCopiesLastOnlyWhileTheRecentListOrTheCardNeedsThem) {
  set(true, false, true, false);
  // What an earlier run left, and what is not Vistel's.
  fake.workspace.files = {temporary + "/Vistel 2020-01-01 at 00.00.00.png", temporary + "/.Vistel x.png.AbCdEf",
                          temporary + "/notes.txt", unsaved + "/Vistel 2020-01-01 at 00.00.00.png"};
  // Both the finished capture and the dot-prefixed partial file go. The foreign notes.txt stays,
  // and so does the capture in Unsaved, although its name has the same form as the deleted one.
  delivery.pruneTemporaryCopies();
  EXPECT_EQ(fake.workspace.files,
            (std::set<QString>{temporary + "/notes.txt", unsaved + "/Vistel 2020-01-01 at 00.00.00.png"}));

  // Three more than the list holds, so the three oldest entries drop out. No prune is requested
  // after this loop, so deliver() itself has to delete their copies. All names carry the same
  // second and differ only in their number.
  for (int i = 0; i < CaptureHistory::limit + 3; ++i) {
    delivery.deliver(image);
  }
  std::set<QString> listed;
  for (const CaptureHistory::Item &item : history.items()) {
    listed.insert(item.url.toLocalFile());
  }
  ASSERT_EQ(listed.size(), size_t(CaptureHistory::limit));
  QStringList copies = fake.workspace.filesIn(temporary);
  copies.removeAll(temporary + "/notes.txt");
  EXPECT_EQ(std::set<QString>(copies.begin(), copies.end()), listed) << "only what the recent list names";

  // Clearing the list keeps only the copy of the card on screen.
  const QString onCard = history.items().front().url.toLocalFile();
  // With the list empty, the card on screen is the only thing still needing its file.
  history.setItems({});
  delivery.pruneTemporaryCopies();
  EXPECT_EQ(fake.workspace.files,
            (std::set<QString>{temporary + "/notes.txt", onCard, unsaved + "/Vistel 2020-01-01 at 00.00.00.png"}));
  // The card is told to leave and the queue is advanced so that it is gone before the prune. Until
  // then its copy is protected.
  hud.dismiss();
  fake.queue.advance(1);
  delivery.pruneTemporaryCopies();
  EXPECT_EQ(fake.workspace.filesIn(temporary), QStringList{temporary + "/notes.txt"}) << "the card has left";
}

TEST_F(CaptureDeliveryTest, FailedTemporaryWriteLeavesNoFile) {
  set(true, false, true, true);
  // Saving is off, so this folder is the only one tried and the capture ends up without any file.
  fake.workspace.unwritableFolders.insert(temporary);
  delivery.deliver(image);
  // An entry without a file could be neither copied nor opened later, so none is added. The
  // clipboard, sound and card do not depend on the file and go ahead.
  EXPECT_TRUE(history.items().empty());
  EXPECT_EQ(fake.sound.shutters, 1);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->caption(), "640 × 360 · copied");
  card()->revealButton()->click();
  EXPECT_TRUE(fake.workspace.revealed.isEmpty()) << "there is no file to show";
}

TEST_F(CaptureDeliveryTest, JpegIsNamedTypedAndEncodedAtQuality92) {
  settings.setFormat(ImageFormat::jpeg);
  delivery.deliver(image);
  const QString file = saveFolder + "/Vistel 2024-03-05 at 14.07.09.jpg";
  EXPECT_EQ(fake.workspace.writeOrder, QStringList{file});
  // A single entry shows that the picture was encoded once, for clipboard and file together.
  EXPECT_EQ(fake.imageEncoder.jpegQualities, std::vector<double>{0.92});
  ASSERT_EQ(fake.clipboard.data.size(), 1U);
  EXPECT_EQ(fake.clipboard.data.front().first, "image/jpeg");
  // FF D8 is the marker that opens every JPEG stream, so the bytes themselves are JPEG and not
  // just their type label.
  EXPECT_TRUE(fake.clipboard.data.front().second.startsWith("\xFF\xD8")) << "JPEG bytes";
  EXPECT_TRUE(fake.clipboard.secondImageFormat);
}

TEST_F(CaptureDeliveryTest, TakenNamesGetANumberAndNothingIsReplaced) {
  // The plain name and number 2 are taken, so the first delivery gets 3. Its own file then
  // occupies 3, and the second delivery gets 4.
  fake.workspace.files = {saveFolder + "/" + pngName, saveFolder + "/Vistel 2024-03-05 at 14.07.09 (2).png"};
  delivery.deliver(image);
  delivery.deliver(image);
  EXPECT_EQ(fake.workspace.writeOrder, (QStringList{saveFolder + "/Vistel 2024-03-05 at 14.07.09 (3).png",
                                                    saveFolder + "/Vistel 2024-03-05 at 14.07.09 (4).png"}));
  ASSERT_EQ(history.items().size(), 2U);
  EXPECT_NE(history.items()[0].url, history.items()[1].url);
}

TEST_F(CaptureDeliveryTest, SaveFolderHomeIsExpandedAndCreated) {
  settings.setSaveFolderPath(QStringLiteral("~/Shots/2024"));
  ASSERT_TRUE(delivery.save("bytes", ImageFormat::png));
  // The set holds the expanded path, so the tilde was replaced before the folder was created.
  EXPECT_EQ(fake.workspace.folders, std::set<QString>{"/home/user/Shots/2024"});
  // Only a leading tilde stands for the home folder; one at the end is an ordinary character and
  // stays.
  settings.setSaveFolderPath(QStringLiteral("/srv/shots~"));
  // The file has no number although the same name was saved just before, because names are
  // compared within one folder.
  EXPECT_EQ(delivery.save("bytes", ImageFormat::png), "/srv/shots~/" + pngName);
}

TEST_F(CaptureDeliveryTest, NoDataMeansNothingHappens) {
  // Encoding comes first and every later step needs its result, so a failure here ends the
  // delivery before any effect, including a toast.
  fake.imageEncoder.fails = true;
  delivery.deliver(image);
  EXPECT_EQ(fake.clipboard.writes, 0);
  EXPECT_TRUE(fake.workspace.writeOrder.isEmpty());
  EXPECT_TRUE(history.items().empty());
  EXPECT_EQ(fake.sound.shutters, 0);
  EXPECT_EQ(hud.panel(), nullptr);
}

TEST_F(CaptureDeliveryTest, CardButtons) {
  delivery.deliver(image);
  const QString file = saveFolder + "/" + pngName;
  ASSERT_NE(card(), nullptr);

  // Timeline of the first card: it appears at 0 s, Copy is clicked at 3 s, the confirmation still
  // shows at 5.49 s and has gone by 5.51 s, and the card itself is gone at 8.11 s. The click must
  // not extend its life, so the due time is taken beforehand and compared afterwards.
  FeedbackPanel *cardPanel = hud.panel();
  fake.queue.advance(3);
  const std::optional<double> due = hud.dismissDue();
  card()->copyButton()->click();
  ASSERT_EQ(fake.clipboard.data.size(), 1U);
  EXPECT_EQ(fake.clipboard.data.front().first, "image/png");
  EXPECT_FALSE(fake.clipboard.secondImageFormat) << "Copy offers the encoded data only";
  // The card stays, confirms in its caption row, and leaves when it would have.
  EXPECT_EQ(hud.panel(), cardPanel);
  EXPECT_EQ(toast(), nullptr);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->shownCaption(), "Copied to clipboard");
  EXPECT_EQ(hud.dismissDue(), due);
  fake.queue.advance(2.49);
  EXPECT_EQ(card()->shownCaption(), "Copied to clipboard");
  fake.queue.advance(0.02);
  EXPECT_EQ(card()->shownCaption(), "640 × 360 · copied · saved") << "for 2.5 s";
  fake.queue.advance(2.6);
  EXPECT_EQ(hud.panel(), nullptr) << "gone 8 s after it came";

  // The first capture's file is still there, so this one is number 2 and the next is number 3.
  delivery.deliver(image);
  card()->revealButton()->click();
  EXPECT_EQ(fake.workspace.revealed, QStringList{saveFolder + "/Vistel 2024-03-05 at 14.07.09 (2).png"});

  delivery.deliver(image);
  card()->trashButton()->click();
  // Lets the work queued by the click finish before the results are read.
  fake.queue.runPending();
  EXPECT_EQ(fake.workspace.trashed, QStringList{saveFolder + "/Vistel 2024-03-05 at 14.07.09 (3).png"});
  ASSERT_NE(toast(), nullptr) << "the toast outlives the card's dismissal";
  EXPECT_EQ(toast()->text(), "Moved to Trash");
  EXPECT_EQ(toast()->symbol(), "trash.fill");
  EXPECT_EQ(history.items().size(), 3U) << "the recent entry stays";

  // From here on the fake refuses to trash files. Its text must appear unchanged after the colon
  // in the toast.
  fake.workspace.trashFailure = QStringLiteral("the Trash refused the file");
  delivery.deliver(image);
  card()->trashButton()->click();
  fake.queue.runPending();
  ASSERT_NE(toast(), nullptr);
  EXPECT_EQ(toast()->text(), "Could not move to Trash: the Trash refused the file");
  EXPECT_EQ(toast()->symbol(), "exclamationmark.triangle.fill");
  // The file of the very first delivery is still there after three further deliveries and both
  // Trash clicks.
  EXPECT_TRUE(fake.workspace.files.count(file) == 1);
}

} // namespace
