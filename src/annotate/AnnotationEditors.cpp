// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationEditors.h"

#include "annotate/AnnotationCanvas.h"
#include "annotate/EditStore.h"
#include "platform/Pointer.h"
#include "platform/Screens.h"
#include "platform/Surfaces.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

// Keeps the list of open picture windows and follows each one from opening to destruction. open()
// first looks for a window that already shows the path. Failing that, it checks the file, takes
// the original and its marks from the edit store or decodes the picture, then builds, registers
// and places a window. Each window leaves the list through its destroyed signal, and the last to
// go triggers onLastClosed.
AnnotationEditors::AnnotationEditors(Services services) : services_(std::move(services)) {}

AnnotationEditors::~AnnotationEditors() {
  // Not a last window closing: the editors go with their owner, unannounced.
  for (AnnotationEditorWindow *window : std::exchange(windows_, {})) {
    // The exchange has already emptied windows_, so with the connection left in place each delete
    // would run the handler from open() and announce onLastClosed.
    disconnect(window, nullptr, this, nullptr);
    delete window;
  }
}

QString AnnotationEditors::saveFolder() const {
  return services_.editor.saveFolder ? services_.editor.saveFolder() : QString();
}

QString AnnotationEditors::newestPictureIn(const QString &folder) {
  if (folder.isEmpty()) {
    return {};
  }
  // QDir::Time sorts the newest first, so the front entry is the answer.
  const QFileInfoList pictures =
      QDir(folder).entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                 QDir::Files | QDir::Readable, QDir::Time);
  return pictures.isEmpty() ? QString() : pictures.front().absoluteFilePath();
}

size_t AnnotationEditors::count() const {
  return windows_.size();
}

AnnotationEditorWindow *AnnotationEditors::editorFor(const QString &path) const {
  // Both sides are made absolute, so a relative path still finds the window that holds the same
  // file.
  const QString wanted = QFileInfo(path).absoluteFilePath();
  for (AnnotationEditorWindow *window : windows_) {
    if (QFileInfo(window->path()).absoluteFilePath() == wanted) {
      return window;
    }
  }
  return nullptr;
}

std::optional<QString> AnnotationEditors::open(const QString &path) {
  if (AnnotationEditorWindow *open = editorFor(path)) {
    open->show();
    open->raise();
    open->activateWindow();
    return std::nullopt;
  }
  const auto checked = PictureFile::check(path);
  if (const QString *problem = std::get_if<QString>(&checked)) {
    return *problem;
  }
  const PictureFile::Checked &file = std::get<PictureFile::Checked>(checked);
  AnnotationEditorWindow::Opened opened;
  opened.path = QFileInfo(path).absoluteFilePath();
  opened.format = file.format;

  // Marks kept from an earlier save come back as objects, over the original pixels; only
  // a picture without them is decoded.
  EditStore &store = services_.editor.editStore;
  // The lookup takes the checked bytes as well as the path. Its notice and key go to the window
  // even when no entry is found.
  EditStore::Lookup lookup = store.find(path, file.bytes);
  store.pruneInBackground();
  opened.notice = lookup.notice;
  opened.entryKey = lookup.key;
  if (lookup.entry) {
    opened.picture = std::move(lookup.entry->original);
    opened.state = std::move(lookup.entry->state);
    opened.restored = true;
  } else {
    auto decoded = PictureFile::decode(file, services_.pictureDecoder);
    if (const QString *problem = std::get_if<QString>(&decoded)) {
      return *problem;
    }
    opened.picture = std::move(std::get<QImage>(decoded));
  }
  // Read before `opened` is moved into the window, because place() needs the size afterwards.
  const QSize pictureSize = opened.picture.size();
  auto *window = new AnnotationEditorWindow(services_.editor, std::move(opened));
  // The member is read at each save, so a handler set after the window opened is still called.
  window->onSaved = [this](const QString &savedPath, const QImage &image) {
    if (onSaved) {
      onSaved(savedPath, image);
    }
  };
  connect(window, &QObject::destroyed, this, [this, window] {
    // Compared as a pointer only: the window is half gone when it says so.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    if (windows_.empty() && onLastClosed) {
      onLastClosed();
    }
  });
  windows_.push_back(window);
  place(*window, pictureSize);
  window->show();
  window->raise();
  window->activateWindow();
  return std::nullopt;
}

// Fits the window to the picture, then caps and centres it on the pointer's screen. A 3000x2000
// picture at scale 2 wants 1500x1000 plus the chrome; a 1920x1040 area leaves room for 1904x992,
// so the height becomes 992.
void AnnotationEditors::place(AnnotationEditorWindow &window, QSize pictureSize) {
  const std::optional<ScreenInfo> screen = services_.screens.screenContaining(services_.pointer.location());
  const double scale = screen ? std::max(1.0, screen->backingScaleFactor) : 1.0;
  // What the window needs around the canvas, such as the toolbar.
  const QSize chrome = window.sizeHint() - window.canvas().sizeHint();
  QSizeF wanted(std::max<double>(window.sizeHint().width(), pictureSize.width() / scale + chrome.width()),
                pictureSize.height() / scale + std::max(chrome.height(), 0));
  // With no screen under the pointer there is nothing to cap or centre against, so only the size
  // is set.
  if (!screen) {
    window.resize(wanted.toSize());
    return;
  }
  const QRectF area = screen->visibleFrame.isEmpty() ? screen->frame : screen->visibleFrame;
  // The window manager's title bar and borders take a little more.
  const QSizeF room(area.width() - 16, area.height() - 48);
  wanted = QSizeF(std::min(wanted.width(), room.width()), std::min(wanted.height(), room.height()));
  QRectF frame(QPointF(0, 0), wanted);
  frame.moveCenter(area.center());
  services_.editor.surfaces.setFrame(window, frame);
}
