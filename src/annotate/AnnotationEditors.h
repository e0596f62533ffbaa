// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationEditorWindow.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class PictureDecoder;
class Pointer;
class Screens;

// The open editor windows: opens a picture in a new one (or brings its open one forward),
// sized to the picture and never larger than the screen under the pointer.
class AnnotationEditors : public QObject {
  Q_OBJECT

public:
  struct Services {
    AnnotationEditorServices editor;
    Screens &screens;
    Pointer &pointer;
    PictureDecoder &pictureDecoder;
  };

  explicit AnnotationEditors(Services services);
  ~AnnotationEditors() override;

  // Opens the picture at `path`; the sentence that says why when it cannot be edited.
  std::optional<QString> open(const QString &path);
  size_t count() const;
  AnnotationEditorWindow *editorFor(const QString &path) const;
  // The folder captures are saved in.
  QString saveFolder() const;
  // The newest PNG or JPEG picture directly in `folder`, or nothing.
  static QString newestPictureIn(const QString &folder);

  // After an editor saved a picture: its file and what it shows now.
  std::function<void(const QString &path, const QImage &picture)> onSaved;
  // An editor asked to pin what it shows.
  std::function<void(const QImage &picture)> onPin;
  // When the last editor window has closed.
  std::function<void()> onLastClosed;

private:
  void place(AnnotationEditorWindow &window, QSize pictureSize);

  Services services_;
  // The open windows, each taken out as it is destroyed.
  std::vector<AnnotationEditorWindow *> windows_;
};
