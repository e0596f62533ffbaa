// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxWorkspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Points HOME and the XDG folders into a temporary folder for one test.
class LinuxWorkspaceTest : public ::testing::Test {
protected:
  // The members are built before this body runs, so the workspace is constructed while the real
  // environment still holds. The tests therefore rely on it reading the variables when a folder is
  // asked for.
  LinuxWorkspaceTest() {
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
      // Each old value is kept before the first variable is changed, so the destructor can put all
      // of them back.
      saved_.emplace_back(name, qgetenv(name));
    }
    qputenv("HOME", root.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", root.filePath("data/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", root.filePath("cache").toLocal8Bit());
    // Only the runtime folder is created. The data and cache folders stay missing on purpose,
    // because tests check that they are made on demand.
    QDir().mkpath(root.filePath("runtime"));
    qputenv("XDG_RUNTIME_DIR", root.filePath("runtime").toLocal8Bit());
  }
  ~LinuxWorkspaceTest() override {
    for (const auto &[name, value] : saved_) {
      // A null value means the variable was not set, and it must be removed again: setting it to
      // an empty string would leave a different environment for the next test.
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, value);
      }
    }
  }

  // A file that cannot be opened reads as empty, so tests compare with text that is not empty to
  // tell the two apart.
  static QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // The folder and everything in it are deleted with this member, after the destructor's body has
  // restored the environment.
  QTemporaryDir root;
  LinuxWorkspace workspace;

private:
  std::vector<std::pair<const char *, QByteArray>> saved_;
};

TEST_F(LinuxWorkspaceTest, WritesNewFilesButNeverReplacesOne) {
  const QString path = root.filePath(QStringLiteral("Vistel 2024-03-05 at 14.07.09.png"));
  EXPECT_EQ(workspace.writeNewFile(path, "first").status, Workspace::WriteResult::Status::written);
  EXPECT_EQ(contents(path), "first");
  // A taken name has its own status, apart from failed, so a caller can try another name instead
  // of reporting an error.
  EXPECT_EQ(workspace.writeNewFile(path, "second").status, Workspace::WriteResult::Status::nameTaken);
  EXPECT_EQ(contents(path), "first");
  EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left behind";
  EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadOwner);

  // Parent folders are not created on the way: a missing one is a failure that carries a reason to
  // show.
  const auto failed = workspace.writeNewFile(root.filePath(QStringLiteral("missing/folder/a.png")), "x");
  EXPECT_EQ(failed.status, Workspace::WriteResult::Status::failed);
  EXPECT_FALSE(failed.reason.isEmpty());
}

// The file is replaced whole; its mode stays, and a link to it stays a link.
TEST_F(LinuxWorkspaceTest, ReplacesAFileWholeKeepingItsModeAndLinks) {
  const QString path = root.filePath(QStringLiteral("shot.png"));
  const QString link = root.filePath(QStringLiteral("link.png"));
  // Replacing a file that does not exist yet creates it.
  ASSERT_EQ(workspace.replaceFile(path, "first").status, Workspace::WriteResult::Status::written);
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(QFile::link(path, link));
  // Writing goes through the link to its target. Renaming a new file over the link's own name
  // would turn the link into a plain file and leave the target with "first".
  EXPECT_EQ(workspace.replaceFile(link, "second").status, Workspace::WriteResult::Status::written);
  EXPECT_EQ(contents(path), "second");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  EXPECT_EQ(workspace.replaceFile(root.path(), "x").status, Workspace::WriteResult::Status::failed);
  // The two entries are the picture and the link; a leftover temporary file would make three.
  EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left behind";
}

TEST_F(LinuxWorkspaceTest, MovesFilesToTheUsersTrashEvenBeforeTheDataFolderExists) {
  const QString path = root.filePath(QStringLiteral("capture.png"));
  ASSERT_EQ(workspace.writeNewFile(path, "pixels").status, Workspace::WriteResult::Status::written);
  // Guards the premise of the test: if the data folder already existed, the move would not show
  // that the trash is created from nothing.
  ASSERT_FALSE(QFileInfo::exists(root.filePath("data/share")));

  // No value means success here; a value is the message of the failure.
  EXPECT_EQ(workspace.moveToTrash(path), std::nullopt);
  EXPECT_FALSE(QFileInfo::exists(path));
  // The trash holds each file in two parts, the file itself under files and a .trashinfo record of
  // the same name under info.
  EXPECT_EQ(contents(root.filePath("data/share/Trash/files/capture.png")), "pixels");
  EXPECT_TRUE(QFileInfo::exists(root.filePath("data/share/Trash/info/capture.png.trashinfo")));

  const auto missing = workspace.moveToTrash(path);
  ASSERT_TRUE(missing.has_value()) << "a failure is reported, never shown as a success";
  EXPECT_FALSE(missing->isEmpty());
}

TEST_F(LinuxWorkspaceTest, TemporaryAndUnsavedFoldersArePrivateAndOnDisk) {
  // Mode 0700: the user's bits only (the mask leaves out the owner-flag copies).
  const auto isPrivate = [](const QString &folder) {
    const QFileInfo info(folder);
    // Each folder has to exist as soon as its path is returned, and a single bit for the group or
    // others makes the comparison fail.
    return info.isDir() &&
           (info.permissions() & 0x0777) == (QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  };
  // In the cache, never in the runtime folder: that is memory, gone at logout.
  EXPECT_EQ(workspace.temporaryFolder(), root.filePath(QStringLiteral("cache/vistel")));
  EXPECT_TRUE(isPrivate(workspace.temporaryFolder()));
  EXPECT_EQ(workspace.unsavedFolder(), root.filePath(QStringLiteral("data/share/vistel/Unsaved")));
  EXPECT_TRUE(isPrivate(workspace.unsavedFolder()));

  // Without the variable the cache falls back to .cache in HOME. The destructor restores the
  // variable, so unsetting it here does not reach other tests.
  qunsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(workspace.temporaryFolder(), root.filePath(QStringLiteral(".cache/vistel")));
  EXPECT_TRUE(isPrivate(workspace.temporaryFolder()));
}

TEST_F(LinuxWorkspaceTest, ListsAndRemovesTheFilesOfAFolder) {
  const QString folder = workspace.temporaryFolder();
  const QString a = folder + QStringLiteral("/Vistel a.png");
  const QString hidden = folder + QStringLiteral("/.Vistel b.png.XXXX");
  ASSERT_EQ(workspace.writeNewFile(a, "a").status, Workspace::WriteResult::Status::written);
  ASSERT_EQ(workspace.writeNewFile(hidden, "b").status, Workspace::WriteResult::Status::written);
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
  QStringList files = workspace.filesIn(folder);
  // The order of a listing is not part of the promise. Sorted, the hidden name comes first because
  // '.' is less than 'V'.
  files.sort();
  EXPECT_EQ(files, (QStringList{hidden, a})) << "files only, hidden ones too";
  EXPECT_EQ(workspace.removeFile(a), std::nullopt);
  EXPECT_FALSE(QFileInfo::exists(a));
  EXPECT_TRUE(workspace.removeFile(a).has_value()) << "a file already gone is a failure";
  // A missing folder gives an empty list, which cannot be told from an empty folder.
  EXPECT_TRUE(workspace.filesIn(root.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(LinuxWorkspaceTest, CreatesFoldersWithTheirParents) {
  EXPECT_EQ(workspace.createFolder(root.filePath(QStringLiteral("Pictures/Vistel"))), std::nullopt);
  // Despite its name, fileExists is true for a folder too.
  EXPECT_TRUE(workspace.fileExists(root.filePath(QStringLiteral("Pictures/Vistel"))));
  ASSERT_EQ(workspace.writeNewFile(root.filePath(QStringLiteral("file")), "x").status,
            Workspace::WriteResult::Status::written);
  // A plain file stands where the parent folder would have to be, so creation must fail with a
  // message.
  EXPECT_TRUE(workspace.createFolder(root.filePath(QStringLiteral("file/sub"))).has_value());
  EXPECT_EQ(workspace.homePath(), root.path());
}

} // namespace
