// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationCanvas.h"
#include "annotate/AnnotationEditorWindow.h"
#include "annotate/EditStore.h"
#include "fake/FakeDesktop.h"
#include "platform/linux/JsonFilePreferences.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/XdgAutostartLoginItem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A file system of its own, 1 MiB, mounted for one test and filled to the last byte.
class FullDisk : public testing::Test {
protected:
  void SetUp() override {
    const QByteArray where = QFile::encodeName(mountPoint.path());
    // Mounting needs root rights, so an ordinary run skips. The skip returns from SetUp with
    // mounted still false.
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
      GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << std::strerror(errno)
                   << "): run as root to test writing on a full disk";
    }
    mounted = true;
  }
  void TearDown() override {
    // TearDown runs after a skip as well, and the flag keeps it from unmounting what was never
    // mounted. MNT_DETACH takes the mount away even while something holds a file on it open. It
    // must be gone before mountPoint is destroyed, which removes the directory itself.
    if (mounted) {
      ::umount2(QFile::encodeName(mountPoint.path()).constData(), MNT_DETACH);
    }
  }

  QString path(const char *name) const { return mountPoint.filePath(QString::fromLatin1(name)); }
  // A failed ASSERT returns from this helper alone, so the calling test records the failure and
  // goes on.
  static void write(const QString &file, const QByteArray &bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
  }
  static QByteArray contents(const QString &file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  // Takes every byte left.
  void fill() const {
    const int fd = ::open(QFile::encodeName(path("filler")).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray chunk(4096, 'f');
    // A write that finds no room returns -1 and ends the loop. What is left may be smaller than a
    // chunk, so the second loop goes on byte by byte.
    while (::write(fd, chunk.constData(), static_cast<size_t>(chunk.size())) > 0) {
    }
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
  }
  // Every file but the filler, with its size: none may be empty, none a leftover.
  QStringList files() const {
    QStringList found;
    // Hidden files are included because a temporary file left by a failed write may well have a
    // name that starts with a dot.
    QDirIterator it(mountPoint.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo file(it.next());
      if (file.fileName() != QLatin1String("filler")) {
        found << QDir(mountPoint.path()).relativeFilePath(file.filePath()) + QLatin1Char(':') +
                     QString::number(file.size());
      }
    }
    // The iterator promises no order, and two of these lists are compared as they are. An entry
    // reads like "x.png:3", so a file that was emptied, cut short, added or removed changes the
    // list, while a change of content at the same size does not.
    found.sort();
    return found;
  }

  QTemporaryDir mountPoint;
  bool mounted = false;
};

QImage white() {
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The document is a throwaway, used to turn one rectangle into a state. Its size is that of
// white(), the picture the state is recorded with.
AnnotationDocument::State oneMark() {
  AnnotationDocument document(QSize(320, 200));
  Annotation box;
  box.kind = &Marks::rectangle();
  box.points = {{10, 10}, {100, 80}};
  document.add(box);
  return document.state();
}

// One write path of the program: it prepares its old file, then writes once more on the full disk,
// answering whether it says it wrote.
struct WritePath {
  const char *name;
  std::function<void(FullDisk &)> before;
  std::function<bool(FullDisk &)> write;
};

// Makes the protected helpers public, because the functions in the WritePath table are not members
// of the fixture. GoogleTest builds a new fixture for each case, so each has its own disk, fake
// desktop and workspace.
class EachWritePath : public FullDisk, public testing::WithParamInterface<WritePath> {
public:
  using FullDisk::contents;
  using FullDisk::path;
  using FullDisk::write;
  FakeDesktop fake;
  LinuxWorkspace workspace;
};

TEST_P(EachWritePath, SaysItFailedAndLeavesTheOldFilesWhole) {
  if (!mounted) {
    return;
  }
  // The order matters: the old files need room to be written, the list must be taken while they
  // are whole, and the disk is filled last. The filler is left out of files(), so it does not
  // disturb the comparison.
  GetParam().before(*this);
  const QStringList before = files();
  fill();
  // Each path reduces its own way of reporting to one bool, true for "written", so that the same
  // expectation fits them all.
  EXPECT_FALSE(GetParam().write(*this)) << "no false \"saved\"";
  EXPECT_EQ(files(), before) << "the old files as they were; nothing empty, nothing left over";
}

// The editor's Save (or Save As over another picture) of a marked picture: false when it says it failed.
bool editorSaves(EachWritePath &self, bool as) {
  // The store keeps its files on the full disk too, so saving a marked picture finds no room
  // either for the picture or for the original and marks.
  EditStore store(self.path("edits"), self.fake.pictureDecoder);
  AnnotationEditorWindow::Opened opened;
  opened.path = self.path("shot.png");
  opened.picture = white();
  AnnotationEditorWindow window({self.fake.queue, self.fake.preferences, self.fake.clipboard, self.fake.vision,
                                 self.fake.imageEncoder, self.workspace, self.fake.surfaces, store,
                                 [] { return QString(); }},
                                opened);
  // Answers the question for a path in place of a dialog. The Save As case has already put a
  // picture at other.png, so the failed save has a file it could damage.
  window.askSavePath = [&self](const QString &) { return self.path("other.png"); };
  // Adding a mark makes the document modified. It must still be so after the failed save, since a
  // cleared flag would tell the user that nothing is left to save.
  window.document().add(oneMark().objects.front());
  const bool saved = as ? window.saveAs() : window.save();
  EXPECT_TRUE(window.notice().startsWith(QStringLiteral("Could not save"))) << window.notice().toStdString();
  EXPECT_TRUE(window.document().isModified()) << "every mark still there to save again";
  return saved;
}

// Small enough to fit a write buffer: the case a buffered save once passed as written.
const QByteArray small = QByteArrayLiteral("a small picture's bytes");

INSTANTIATE_TEST_SUITE_P(
    Cases, EachWritePath,
    testing::Values(
        WritePath{"a_new_capture", [](FullDisk &) {},
                  [](FullDisk &disk) {
                    // The table's functions take a FullDisk, but the test passes itself, an
                    // EachWritePath, so this downcast holds. The same goes for the casts below.
                    auto &self = static_cast<EachWritePath &>(disk);
                    return self.workspace.writeNewFile(self.path("capture.png"), small).status ==
                           Workspace::WriteResult::Status::written;
                  }},
        WritePath{"a_replaced_file_small",
                  [](FullDisk &disk) { EachWritePath::write(static_cast<EachWritePath &>(disk).path("x.png"), "old"); },
                  [](FullDisk &disk) {
                    auto &self = static_cast<EachWritePath &>(disk);
                    return self.workspace.replaceFile(self.path("x.png"), small).status ==
                           Workspace::WriteResult::Status::written;
                  }},
        WritePath{"a_replaced_file_large",
                  [](FullDisk &disk) { EachWritePath::write(static_cast<EachWritePath &>(disk).path("x.png"), "old"); },
                  [](FullDisk &disk) {
                    auto &self = static_cast<EachWritePath &>(disk);
                    // 2 << 20 is 2 MiB, twice the whole disk, so this cannot fit even if the old
                    // file were given up first. The small case instead may sit in a buffer and
                    // fail only when it is flushed.
                    return self.workspace.replaceFile(self.path("x.png"), QByteArray(2 << 20, 'p')).status ==
                           Workspace::WriteResult::Status::written;
                  }},
        WritePath{"the_preferences",
                  [](FullDisk &disk) {
                    JsonFilePreferences prefs(static_cast<EachWritePath &>(disk).path("preferences.json"));
                    // Leaves a valid file with one key behind, which the failed write must not
                    // shorten or empty.
                    prefs.setBool(QStringLiteral("playSound"), true);
                  },
                  [](FullDisk &disk) {
                    const QString file = static_cast<EachWritePath &>(disk).path("preferences.json");
                    JsonFilePreferences prefs(file);
                    prefs.setString(QStringLiteral("saveFolderPath"), QStringLiteral("~/Shots"));
                    // The result of setString() is not used here, so a second object reads the
                    // file afresh. Asking prefs itself could return the value from memory although
                    // it never reached the disk.
                    return JsonFilePreferences(file).stringForKey(QStringLiteral("saveFolderPath")) ==
                           QStringLiteral("~/Shots");
                  }},
        WritePath{"the_login_item",
                  [](FullDisk &disk) {
                    EachWritePath::write(static_cast<EachWritePath &>(disk).path("vistel.desktop"),
                                         "[Desktop Entry]\n");
                  },
                  [](FullDisk &disk) {
                    XdgAutostartLoginItem item(static_cast<EachWritePath &>(disk).path("vistel.desktop"),
                                               QStringLiteral("/usr/bin/vistel"));
                    // registerItem() answers with a problem when it fails, so the negation turns
                    // it into "written".
                    return !item.registerItem();
                  }},
        WritePath{"the_kept_original_and_marks",
                  [](FullDisk &disk) {
                    auto &self = static_cast<EachWritePath &>(disk);
                    EachWritePath::write(self.path("shot.png"), small);
                    EditStore store(self.path("edits"), self.fake.pictureDecoder);
                    // nullopt means that no problem occurred: the store holds a complete earlier
                    // record before the disk is filled.
                    ASSERT_EQ(store.record(self.path("shot.png"), small, white(), oneMark()), std::nullopt);
                  },
                  [](FullDisk &disk) {
                    auto &self = static_cast<EachWritePath &>(disk);
                    EditStore store(self.path("edits"), self.fake.pictureDecoder);
                    // Another store on the same folder, so it has to work from what the first one
                    // left on disk. The new bytes differ from the recorded ones, and the earlier
                    // original and marks must outlive the failure.
                    const EditStore::Pending pending =
                        store.keep(self.path("shot.png"), QByteArrayLiteral("the next picture"), white(), oneMark());
                    return !pending.problem;
                  }},
        WritePath{
            "the_editors_save",
            [](FullDisk &disk) { EachWritePath::write(static_cast<EachWritePath &>(disk).path("shot.png"), small); },
            [](FullDisk &disk) { return editorSaves(static_cast<EachWritePath &>(disk), false); }},
        WritePath{"the_editors_save_as",
                  [](FullDisk &disk) {
                    auto &self = static_cast<EachWritePath &>(disk);
                    EachWritePath::write(self.path("shot.png"), small);
                    EachWritePath::write(self.path("other.png"), "another picture");
                  },
                  [](FullDisk &disk) { return editorSaves(static_cast<EachWritePath &>(disk), true); }}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
