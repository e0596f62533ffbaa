// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationCanvas.h"
#include "annotate/AnnotationEditorWindow.h"
#include "annotate/EditStore.h"
#include "fake/FakeDesktop.h"
#include "platform/DurableFile.h"
#include "platform/linux/LinuxWorkspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int crashed = 77;

Annotation box(double left) {
  Annotation mark;
  mark.kind = &Marks::rectangle();
  mark.points = {{left, 10}, {left + 50, 60}};
  return mark;
}

QImage white() {
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QByteArray contents(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One save of an edited picture, its process killed at its `step`-th step (a file synced, the
// marks kept, the picture written, the entry done) as a crash would: what is on disk after it.
struct AfterCrash {
  bool finished = false; // the save ran to its end before reaching the step
  QByteArray before, after, onDisk;
  AnnotationDocument::State beforeState, afterState;
  std::optional<EditStore::Entry> kept;
};

AfterCrash saveKilledAt(int step) {
  QTemporaryDir temp;
  FakeDesktop fake;
  LinuxWorkspace workspace;
  EditStore store(temp.filePath(QStringLiteral("edits")), fake.pictureDecoder);
  const QString path = temp.filePath(QStringLiteral("shot.png"));
  AnnotationEditorWindow::Opened opened;
  opened.path = path;
  opened.picture = white();
  AnnotationEditorWindow window({fake.queue, fake.preferences, fake.clipboard, fake.vision, fake.imageEncoder,
                                 workspace, fake.surfaces, store, [] { return QString(); }},
                                opened);
  AfterCrash result;
  window.document().add(box(10));
  EXPECT_TRUE(window.save());
  result.before = contents(path);
  result.beforeState = window.document().state();
  window.document().add(box(100));
  result.afterState = window.document().state();
  result.after = *fake.imageEncoder.png(window.flattened());

  const pid_t child = ::fork();
  if (child == 0) {
    int reached = 0;
    DurableFile::setStepHook([&reached, step](const char *) {
      if (++reached == step) {
        ::_exit(crashed);
      }
    });
    window.save();
    ::_exit(0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(WIFEXITED(status) && (result.finished || WEXITSTATUS(status) == crashed)) << status;
  result.onDisk = contents(path);
  // As the next Vistel finds it.
  EditStore next(temp.filePath(QStringLiteral("edits")), fake.pictureDecoder);
  result.kept = next.find(path, result.onDisk).entry;
  return result;
}

// At every step of a save, a crash leaves the old picture with its marks, or the new one
// with its own: never a picture half-written, never one without its original.
TEST(SaveUnderACrash, LeavesTheOldPictureOrTheNewOneEachWithItsOriginalAndMarks) {
  bool finished = false;
  for (int step = 1; step < 20 && !finished; ++step) {
    SCOPED_TRACE(testing::Message() << "killed at step " << step);
    const AfterCrash result = saveKilledAt(step);
    finished = result.finished;
    ASSERT_TRUE(result.onDisk == result.before || result.onDisk == result.after) << "a half-written picture";
    ASSERT_TRUE(result.kept) << "the original is lost";
    EXPECT_EQ(result.kept->original, white());
    EXPECT_EQ(result.kept->state, result.onDisk == result.before ? result.beforeState : result.afterState);
    if (finished) {
      EXPECT_EQ(result.onDisk, result.after);
    }
  }
  EXPECT_TRUE(finished) << "the save has more steps than the test walks";
}

} // namespace
