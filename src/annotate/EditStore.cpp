// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/EditStore.h"

#include "annotate/AnnotationCodec.h"
#include "annotate/PictureFile.h"
#include "platform/StoreFolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Stores each edited picture's original and marks in a folder named by 32 hex digits of the
// picture's hash. A save runs keep, then the caller's picture write, then commit, or discard if
// that write failed; until commit the folder carries the .new suffix. find looks an entry up by
// the opened bytes, finishes a save that stopped before commit, and puts an entry it cannot use
// aside under a .bad- name. prune later drops entries whose picture changed or disappeared. No
// handle is held between calls: the store is reopened from folder_, and callers carry the key from
// one step to the next.
const QByteArray editsName = QByteArrayLiteral("edits.json");
const QByteArray originalName = QByteArrayLiteral("original.png");
// A save in progress: the entry kept before its picture is written.
const QByteArray pendingSuffix = QByteArrayLiteral(".new");
constexpr qint64 pendingLifetimeSeconds = qint64(24) * 3600;

QString tr(const char *text) {
  return QCoreApplication::translate("EditStore", text);
}

QString digest(const QByteArray &bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The entry of a picture is named by its bytes.
QByteArray keyOf(const QString &pictureDigest) {
  // Half of the SHA-256 digits are enough for a name; the full digest is stored inside the entry,
  // and find compares it before using the entry.
  return pictureDigest.left(32).toLatin1();
}

// Links are resolved, so a picture opened through a link gets the same path as the picture itself.
// canonicalFilePath is empty for a file that does not exist, as with a picture about to be saved
// for the first time, so the plain absolute path stands in.
QString absolutePath(const QString &path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Entries written before they were named by the picture's bytes are named by its path.
QByteArray pathKey(const QString &picturePath) {
  return QCryptographicHash::hash(absolutePath(picturePath).toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
}

// When the file was last written, to the millisecond; empty when it cannot be told.
QString modificationTime(const QString &path) {
  const QDateTime modified = QFileInfo(path).lastModified();
  return modified.isValid() ? QString::number(modified.toMSecsSinceEpoch()) : QString();
}

QString damaged() {
  return QCoreApplication::translate("EditStore",
                                     "The saved marks of this picture are damaged; it opens as a plain picture.");
}

QString unreadable() {
  return QCoreApplication::translate("EditStore",
                                     "The saved marks of this picture could not be read; it opens as a plain picture.");
}

std::optional<QByteArray> encodePng(const QImage &image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) {
    return std::nullopt;
  }
  return buffer.data();
}

// Accepts only 32 lowercase hex digits, the form that both keyOf and pathKey produce. An empty
// key, a path, and names with a .new or .bad- suffix all fail, so forget and keep can test a
// caller's key with it before touching the store.
bool isEntryName(const QByteArray &name) {
  if (name.size() != 32) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

// The decoder is held by reference and must outlive the store. The folder is not touched until a
// method opens it.
EditStore::EditStore(QString folder, PictureDecoder &decoder) : folder_(std::move(folder)), decoder_(decoder) {}

// A running prune uses this object, so its members must stay until it ends. Before the first
// pruning the future is not valid, and waiting on it would be undefined.
EditStore::~EditStore() {
  if (pruning_.valid()) {
    pruning_.wait();
  }
}

QString EditStore::defaultFolder() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored like an unset one, as it would make the store depend on
  // the working directory.
  if (data.isEmpty() || !QDir::isAbsolutePath(data)) {
    data = QDir::homePath() + QStringLiteral("/.local/share");
  }
  return data + QStringLiteral("/vistel/edits");
}

QString EditStore::entryFolder(const QByteArray &pictureBytes) const {
  return folder_ + QLatin1Char('/') + QString::fromLatin1(keyOf(digest(pictureBytes)));
}

// With the suffix the name no longer matches a key, so find does not meet the entry again and
// prune passes over it. The time in milliseconds keeps entries put aside at different moments
// apart.
QString EditStore::moveAside(const StoreFolder &root, const QByteArray &name) {
  const QByteArray aside = name + ".bad-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
  if (!root.rename(name, aside)) {
    qWarning("Vistel editor: could not move an unreadable edit entry aside");
  }
  return QString::fromLatin1(aside);
}

// Ends in one of three ways: an entry with its key, a notice alone for something that was there
// but unusable, or neither when the picture simply has no marks. It may also write to the store,
// by finishing a save, putting an entry aside or updating a path.
EditStore::Lookup EditStore::find(const QString &picturePath, const QByteArray &pictureBytes) {
  Lookup lookup;
  const StoreFolder root = StoreFolder::open(folder_, false);
  if (!root.isOpen()) {
    // ENOENT only means that nothing was ever saved here, so the user gets no notice.
    if (root.error() != ENOENT) {
      qWarning("Vistel editor: the edit store is not a private folder of this user's; it is not used");
      lookup.notice = unreadable();
    }
    return lookup;
  }
  const QString pictureDigest = digest(pictureBytes);
  const QByteArray key = keyOf(pictureDigest);
  // The pending name comes from the hash of the picture being saved, so meeting those very bytes
  // shows that the picture was written. A finished entry under the key takes precedence and leaves
  // the pending one alone.
  if (!root.status(key) && root.status(key + pendingSuffix)) {
    // A save was cut short after its picture was written: its entry is complete.
    root.rename(key + pendingSuffix, key);
    root.sync();
  }
  QByteArray name = key;
  // This test comes after the rename above, so an entry just finished counts as found by its
  // bytes.
  const bool byPath = !root.status(key);
  if (byPath) {
    name = pathKey(picturePath);
    if (!root.status(name)) {
      return lookup;
    }
  }
  // The returned lookup has neither entry nor key, so the caller gets no name of a broken entry to
  // hand to keep as previousKey.
  const auto unusable = [&](const QString &why) {
    moveAside(root, name);
    lookup.notice = why;
    return lookup;
  };
  const StoreFolder entry = root.child(name, false);
  int error = 0;
  const std::optional<QByteArray> edits =
      entry.isOpen() ? entry.read(editsName, maxEditsBytes, error) : std::optional<QByteArray>();
  if (!edits) {
    // EFBIG stands for a file above maxEditsBytes, which counts as damage. A folder that does not
    // open leaves error at 0 and is reported as unreadable.
    return unusable(error == EFBIG ? damaged() : unreadable());
  }
  QJsonParseError parseError{};
  const QJsonDocument document = QJsonDocument::fromJson(*edits, &parseError);
  QJsonObject stored = document.object();
  // The types are checked first because toInt and toString quietly turn a missing or wrongly typed
  // value into 0 or an empty string.
  if (parseError.error != QJsonParseError::NoError || !document.isObject() ||
      !stored.value(QStringLiteral("version")).isDouble() ||
      !stored.value(QStringLiteral("pictureSha256")).isString() ||
      !stored.value(QStringLiteral("pictureSize")).isString()) {
    return unusable(damaged());
  }
  if (stored.value(QStringLiteral("version")).toInt() > formatVersion) {
    return unusable(tr("The saved marks of this picture come from a newer Vistel; it opens as a plain picture."));
  }
  // The size is kept as decimal text, so both sides are compared as strings.
  const bool fits = stored.value(QStringLiteral("pictureSha256")).toString() == pictureDigest &&
                    stored.value(QStringLiteral("pictureSize")).toString() == QString::number(pictureBytes.size());
  if (!fits) {
    // An entry named by the path whose picture another program changed: pruning drops it.
    return byPath ? lookup : unusable(damaged());
  }
  const int originalFd = entry.openFile(originalName);
  if (originalFd < 0) {
    return unusable(damaged());
  }
  auto checked = PictureFile::check(originalFd, QString::fromLatin1(name + '/' + originalName));
  ::close(originalFd);
  const auto *file = std::get_if<PictureFile::Checked>(&checked);
  // keep writes the original as PNG, so another format here means the file is not the one it
  // stored.
  if (file == nullptr || file->format != PictureFile::Format::png) {
    return unusable(damaged());
  }
  auto decoded = PictureFile::decode(*file, decoder_);
  QImage *original = std::get_if<QImage>(&decoded);
  const std::optional<AnnotationDocument::State> state =
      original == nullptr
          ? std::nullopt
          : AnnotationCodec::decode(stored.value(QStringLiteral("document")).toObject(), original->size());
  // One test covers both failures: an original that did not decode leaves the state empty too.
  if (!state) {
    return unusable(damaged());
  }
  const QString here = absolutePath(picturePath);
  if (stored.value(QStringLiteral("picture")).toString() != here) {
    // The picture moved: pruning looks for it where it is now.
    stored.insert(QStringLiteral("picture"), here);
    stored.insert(QStringLiteral("pictureModified"), modificationTime(here));
    entry.write(editsName, QJsonDocument(stored).toJson(QJsonDocument::Compact));
  }
  // For an old entry this name is the path's hash, not the picture's, so that keep can link from
  // it and forget can remove it.
  lookup.entry = Entry{std::move(*original), *state};
  lookup.key = QString::fromLatin1(name);
  return lookup;
}

// The key is set only at the very end, so after a failure it is empty, and commit and discard then
// do nothing. When previousKey leads to an entry that can be linked, `original` is not written at
// all, so both must stand for the same pixels.
EditStore::Pending EditStore::keep(const QString &picturePath, const QByteArray &pictureBytes, const QImage &original,
                                   const AnnotationDocument::State &state, const QString &previousKey) {
  Pending pending;
  const StoreFolder root = StoreFolder::open(folder_, true);
  if (!root.isOpen()) {
    pending.problem = tr("the folder %1 cannot be created").arg(folder_);
    return pending;
  }
  const QString pictureDigest = digest(pictureBytes);
  const QByteArray key = keyOf(pictureDigest);
  const QByteArray name = key + pendingSuffix;
  // An empty folder to start from keeps files of the earlier attempt out of this entry.
  root.remove(name); // left by a save that never finished
  const StoreFolder entry = root.child(name, true);
  if (!entry.isOpen()) {
    pending.problem = tr("the folder %1 cannot be created").arg(folder_);
    return pending;
  }
  const auto fail = [&](const QString &why) {
    root.remove(name);
    pending.problem = why;
    return pending;
  };
  // The original under the marks is the one the editor's entry has already: linked, not written again.
  const StoreFolder previous =
      isEntryName(previousKey.toLatin1()) ? root.child(previousKey.toLatin1(), false) : StoreFolder();
  // A missing previous entry and a failed link lead to the same fallback: the original is encoded
  // and written anew.
  if (!previous.isOpen() || !entry.linkFrom(previous, originalName)) {
    const std::optional<QByteArray> png = encodePng(original);
    if (!png) {
      return fail(tr("the original could not be encoded"));
    }
    const DurableFile::Outcome written = entry.write(originalName, *png);
    if (!written.written()) {
      return fail(written.reason);
    }
  }
  // A plain frame is written as version 1, which every Vistel reads alike.
  const int version = state.frame.isPlain() ? 1 : formatVersion;
  // The picture's modification time is left out, as the picture is not written yet. commit adds
  // it; until then prune finds none and compares the hash instead.
  const QJsonObject json{{QStringLiteral("version"), version},
                         {QStringLiteral("picture"), absolutePath(picturePath)},
                         {QStringLiteral("pictureSha256"), pictureDigest},
                         {QStringLiteral("pictureSize"), QString::number(pictureBytes.size())},
                         {QStringLiteral("document"), AnnotationCodec::encode(state)}};
  const DurableFile::Outcome written = entry.write(editsName, QJsonDocument(json).toJson(QJsonDocument::Compact));
  if (!written.written()) {
    return fail(written.reason);
  }
  // The entry is synced before the store folder that names it, and both before the caller learns
  // the key and writes the picture.
  entry.sync();
  root.sync();
  pending.key = QString::fromLatin1(key);
  DurableFile::reach("marks-kept");
  return pending;
}

void EditStore::commit(const Pending &pending, const QString &picturePath) {
  if (pending.key.isEmpty()) {
    return;
  }
  const StoreFolder root = StoreFolder::open(folder_, false);
  const QByteArray key = pending.key.toLatin1();
  const QByteArray name = key + pendingSuffix;
  {
    // The picture's time as written, so that pruning need not read it.
    const StoreFolder entry = root.isOpen() ? root.child(name, false) : StoreFolder();
    int error = 0;
    const std::optional<QByteArray> edits =
        entry.isOpen() ? entry.read(editsName, maxEditsBytes, error) : std::optional<QByteArray>();
    // If the marks cannot be read back, the entry is still committed, only without the time, and
    // prune then has to read the picture.
    if (edits) {
      QJsonObject json = QJsonDocument::fromJson(*edits).object();
      json.insert(QStringLiteral("pictureModified"), modificationTime(picturePath));
      entry.write(editsName, QJsonDocument(json).toJson(QJsonDocument::Compact));
    }
  }
  if (!root.isOpen()) {
    return;
  }
  if (root.status(key)) {
    // The same picture saved again: the new entry takes the old one's place at once.
    if (root.exchange(name, key)) {
      root.remove(name);
    }
  } else {
    root.rename(name, key);
  }
  root.sync();
  DurableFile::reach("entry-done");
}

// Only the pending folder goes; a finished entry under the same key stays.
void EditStore::discard(const Pending &pending) {
  if (pending.key.isEmpty()) {
    return;
  }
  const StoreFolder root = StoreFolder::open(folder_, false);
  if (root.isOpen()) {
    root.remove(pending.key.toLatin1() + pendingSuffix);
  }
}

// commit can be called without a check, since it ignores the empty key of a failed keep. No
// previous key is passed, so the original is always encoded afresh.
std::optional<QString> EditStore::record(const QString &picturePath, const QByteArray &pictureBytes,
                                         const QImage &original, const AnnotationDocument::State &state) {
  const Pending pending = keep(picturePath, pictureBytes, original, state);
  commit(pending, picturePath);
  return pending.problem;
}

void EditStore::forget(const QString &key) {
  if (!isEntryName(key.toLatin1())) {
    return;
  }
  const StoreFolder root = StoreFolder::open(folder_, false);
  if (root.isOpen()) {
    root.remove(key.toLatin1());
  }
}

void EditStore::pruneInBackground() {
  // A wait of zero seconds only asks whether the last run has ended. Assigning over a future from
  // std::async whose task still runs would block the caller until it finished.
  if (pruning_.valid() && pruning_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  pruning_ = std::async(std::launch::async, [this] { prune(); });
}

// Runs on the thread of pruneInBackground too, so it may only read folder_, which does not change
// after construction, and must not touch other members without a lock.
void EditStore::prune() {
  const StoreFolder root = StoreFolder::open(folder_, false);
  if (!root.isOpen()) {
    return;
  }
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  for (const QByteArray &name : root.names()) {
    if (name.contains(".bad-")) {
      continue; // kept aside for the user, never pruned
    }
    const std::optional<struct stat> status = root.status(name);
    if (!status) {
      continue;
    }
    if (name.endsWith(pendingSuffix)) {
      // A younger pending entry may belong to a save still under way, perhaps in another process,
      // so it gets a day.
      if (now - status->st_mtim.tv_sec > pendingLifetimeSeconds) {
        root.remove(name); // a save that never finished
      }
      continue;
    }
    if (!isEntryName(name)) {
      continue;
    }
    const StoreFolder entry = root.child(name, false);
    if (!entry.isOpen()) {
      moveAside(root, name);
      continue;
    }
    int error = 0;
    const std::optional<QByteArray> edits = entry.read(editsName, maxEditsBytes, error);
    // A failed read and broken JSON both end as an empty object, so the single test for an empty
    // path below catches them.
    const QJsonObject json = edits ? QJsonDocument::fromJson(*edits).object() : QJsonObject();
    const QString picture = json.value(QStringLiteral("picture")).toString();
    if (picture.isEmpty()) {
      continue; // unreadable: moved aside when its picture is opened
    }
    const std::optional<struct stat> written = entry.status(editsName);
    struct stat pictureInfo {};
    bool changed = false;
    // Only ENOENT counts as gone; another error, such as a folder without access, keeps the entry.
    // The limit is 30 * 24 * 3600 = 2592000 seconds since edits.json was last written.
    if (::stat(QFile::encodeName(picture).constData(), &pictureInfo) != 0) {
      // Gone, or moved: a moved picture still finds its entry by its bytes for a while.
      changed = errno == ENOENT && written && now - written->st_mtim.tv_sec > qint64(goneDays) * 24 * 3600;
    } else if (!S_ISREG(pictureInfo.st_mode) ||
               QString::number(pictureInfo.st_size) != json.value(QStringLiteral("pictureSize")).toString()) {
      changed = true;
    } else {
      const QString recordedTime = json.value(QStringLiteral("pictureModified")).toString();
      // Reading every kept picture at each opening would cost more than the opening.
      if (recordedTime.isEmpty() || modificationTime(picture) != recordedTime) {
        // The path may have become something else since the stat: O_NONBLOCK keeps the open from
        // hanging on a pipe, and O_NOCTTY keeps a terminal from becoming the controlling one.
        const int fd = ::open(QFile::encodeName(picture).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        const std::optional<QByteArray> bytes =
            fd >= 0 ? StoreFolder::readOpened(fd, pictureInfo.st_size, error) : std::nullopt;
        if (fd >= 0) {
          ::close(fd);
        }
        changed = !bytes || digest(*bytes) != json.value(QStringLiteral("pictureSha256")).toString();
        if (!changed) {
          // Only touched: its new time spares the next pruning the reading.
          QJsonObject touched = json;
          touched.insert(QStringLiteral("pictureModified"), modificationTime(picture));
          entry.write(editsName, QJsonDocument(touched).toJson(QJsonDocument::Compact));
        }
      }
    }
    if (changed) {
      root.remove(name);
    }
  }
}
