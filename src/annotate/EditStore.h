// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationDocument.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class PictureDecoder;

// Keeps a saved picture editable: beside each picture written by the editor, the original
// pixels (PNG) and its marks (versioned JSON) in a private folder (mode 0700) of the user's
// data, never next to the picture, which may be shared. An entry belongs to the picture's
// exact bytes: once another program changes the file or it is gone, the entry is pruned.
// An entry that cannot be read, or comes from a newer Vistel, is moved aside, never lost.
class EditStore {
public:
  static constexpr int formatVersion = 1;

  // `folder` is created when first written, mode 0700; `decoder` reads the originals first.
  EditStore(QString folder, PictureDecoder &decoder);
  // $XDG_DATA_HOME/vistel/edits (by default ~/.local/share/vistel/edits).
  static QString defaultFolder();

  struct Entry {
    QImage original;
    AnnotationDocument::State state;
  };
  struct Lookup {
    std::optional<Entry> entry;
    QString notice; // one line for the user when an entry was there but could not be used
  };
  // What is kept for the picture at `picturePath`, whose bytes are `pictureBytes` now.
  Lookup find(const QString &picturePath, const QByteArray &pictureBytes);
  // Keeps `original` and `state` for the picture just written as `pictureBytes`; the reason on failure.
  std::optional<QString> record(const QString &picturePath, const QByteArray &pictureBytes, const QImage &original,
                                const AnnotationDocument::State &state);
  // Drops the entry of a picture (after it was reverted to its original).
  void forget(const QString &picturePath);
  // Drops the entries whose picture is gone or was changed by another program. A picture
  // of its recorded size and modification time is taken as unchanged without reading it:
  // its bytes are compared when it is opened.
  void prune();

  // The entry's folder for a picture (exists or not).
  QString entryFolder(const QString &picturePath) const;
  // Where the original pixels of a picture's kept marks would be.
  QString originalFile(const QString &picturePath) const;

private:
  void moveAside(const QString &entryFolder);

  QString folder_;
  PictureDecoder &decoder_;
};
