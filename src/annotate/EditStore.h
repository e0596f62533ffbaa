// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationDocument.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <future>
#include <optional>

class PictureDecoder;
class StoreFolder;

// Keeps a saved picture editable: for each picture written by the editor, the original pixels
// (PNG) and its marks (versioned JSON) in a private folder (mode 0700, files 0600) of the user's
// data, never next to the picture, which may be shared. An entry is named by the picture's
// bytes, so it is found again wherever the picture moves, and never taken for another
// picture's. A save keeps the entry first and makes it the picture's only once the picture is
// written, so a crash at any moment leaves the old picture or the new one with its marks.
// Links in the store are never followed; an entry that cannot be used is moved aside, never lost.
class EditStore {
public:
  // 2: the picture may be turned, mirrored or framed; an older Vistel keeps such an entry aside.
  static constexpr int formatVersion = 2;
  // Far beyond any real edit: an entry larger is refused unread.
  static constexpr qint64 maxEditsBytes = qint64(64) * 1024 * 1024;

  // `folder` is created when first written, mode 0700; `decoder` reads the originals first.
  EditStore(QString folder, PictureDecoder &decoder);
  ~EditStore();
  EditStore(const EditStore &) = delete;
  EditStore &operator=(const EditStore &) = delete;
  // $XDG_DATA_HOME/vistel/edits (by default ~/.local/share/vistel/edits).
  static QString defaultFolder();

  struct Entry {
    QImage original;
    AnnotationDocument::State state;
  };
  struct Lookup {
    std::optional<Entry> entry;
    QString notice; // one line for the user when an entry was there but could not be used
    QString key;    // the entry's name in the store, for the next save or forgetting it
  };
  // What is kept for the picture at `picturePath`, whose bytes are `pictureBytes` now.
  Lookup find(const QString &picturePath, const QByteArray &pictureBytes);

  // A save's first step, before its picture is written: the entry kept and on disk.
  struct Pending {
    QString key;
    std::optional<QString> problem; // why the marks could not be kept
  };
  // Keeps `original` and `state` for the picture about to be written as `pictureBytes` at
  // `picturePath`. `previousKey` names the entry the editor had, whose original it reuses.
  Pending keep(const QString &picturePath, const QByteArray &pictureBytes, const QImage &original,
               const AnnotationDocument::State &state, const QString &previousKey = {});
  // Once the picture is written: the kept entry becomes its own.
  void commit(const Pending &pending, const QString &picturePath);
  // The picture could not be written: the kept entry goes.
  void discard(const Pending &pending);
  // Both steps at once, for a picture already written as `pictureBytes`; the reason on failure.
  std::optional<QString> record(const QString &picturePath, const QByteArray &pictureBytes, const QImage &original,
                                const AnnotationDocument::State &state);
  // Drops an entry (a picture reverted to its original, or its original forgotten).
  void forget(const QString &key);
  // Drops the entries whose picture was changed by another program, or has been gone for
  // `goneDays`. A picture of its recorded size and modification time is taken as unchanged
  // without reading it; only a regular file is ever read.
  void prune();
  // The same on a thread of its own, unless one runs already.
  void pruneInBackground();

  static constexpr int goneDays = 30;

  // The entry's folder for a picture of these bytes (exists or not).
  QString entryFolder(const QByteArray &pictureBytes) const;

private:
  QString moveAside(const StoreFolder &root, const QByteArray &name);

  QString folder_;
  PictureDecoder &decoder_;
  std::future<void> pruning_;
};
