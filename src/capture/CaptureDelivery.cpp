// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/CaptureDelivery.h"

#include "feedback/HUD.h"
#include "history/CaptureHistory.h"
#include "platform/Clipboard.h"
#include "platform/ImageEncoder.h"
#include "platform/MainQueue.h"
#include "platform/SoundPlayer.h"
#include "platform/Workspace.h"
#include "settings/Settings.h"

#include <QSet>
#include <QUrl>
#include <QtDebug>

namespace {

// Carries one finished image from raw pixels to its file, the clipboard and the screen. deliver()
// encodes once and reuses those bytes for the clipboard, the disk and the card's copy button. The
// file goes to the save folder when saving is on, to the unsaved folder if that refuses, and to
// the temporary folder if nothing has been written by then. Each write goes through writeUnique(),
// which settles name clashes by numbering. The resulting path feeds the history and the card, and
// pruning comes last because it spares the files those two still name.
const QString confirmationSymbol = QStringLiteral("checkmark.circle.fill");
const QString failureSymbol = QStringLiteral("exclamationmark.triangle.fill");
constexpr double confirmationSeconds = 2.5;
constexpr double failureSeconds = 4;
// More files of one name in one second than anyone takes: past this, saving fails.
constexpr int mostNumberedNames = 10000;

} // namespace

CaptureDelivery::CaptureDelivery(Services services, Settings &settings, HUD &hud, CaptureHistory &history)
    : services_(services), settings_(settings), hud_(hud), history_(history) {}

QString CaptureDelivery::mimeType(ImageFormat format) {
  return format == ImageFormat::jpeg ? QStringLiteral("image/jpeg") : QStringLiteral("image/png");
}

std::optional<QByteArray> CaptureDelivery::encode(const QImage &image, ImageFormat format) const {
  return encode(services_.imageEncoder, image, format);
}

std::optional<QByteArray> CaptureDelivery::encode(ImageEncoder &encoder, const QImage &image, ImageFormat format) {
  // A null image never reaches the encoder; deliver() takes the empty result as a reason to stop
  // before anything is copied, written or announced.
  if (image.isNull()) {
    return std::nullopt;
  }
  return format == ImageFormat::jpeg ? encoder.jpeg(image, jpegQuality) : encoder.png(image);
}

QString CaptureDelivery::fileName(ImageFormat format, const QDateTime &when) {
  // The time has a resolution of one second, so two captures within the same second get the same
  // name here; writeUnique() is what tells them apart.
  return QStringLiteral("Vistel ") + when.toString(QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss")) + QLatin1Char('.') +
         format.fileExtension();
}

QString CaptureDelivery::fileName(ImageFormat format) const {
  return fileName(format, services_.mainQueue.wallClock());
}

QString CaptureDelivery::numberedName(const QString &name, int n) {
  if (n <= 1) {
    return name;
  }
  // The split must be at the last dot because the time has dots too: for n = 2, "Vistel 2024-03-05
  // at 14.07.09.png" parts into "Vistel 2024-03-05 at 14.07.09" and ".png", giving "Vistel
  // 2024-03-05 at 14.07.09 (2).png". A name with no dot, or only a leading one, is all stem.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? name.left(dot) : name;
  const QString extension = dot > 0 ? name.mid(dot) : QString();
  return QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension);
}

QString CaptureDelivery::caption(QSize pixels, bool copied, bool saved) {
  QStringList parts{QStringLiteral("%1 × %2").arg(pixels.width()).arg(pixels.height())};
  if (copied) {
    parts << QStringLiteral("copied");
  }
  if (saved) {
    parts << QStringLiteral("saved");
  }
  return parts.join(QStringLiteral(" · "));
}

QString CaptureDelivery::expandedSaveFolder() const {
  QString path = settings_.saveFolderPath();
  // Only a bare "~" or a leading "~/" is expanded: with the home "/home/u", "~/Shots" becomes
  // "/home/u/Shots", while "~other/Shots" is left as it is.
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
    path = services_.workspace.homePath() + path.mid(1);
  }
  return path;
}

CaptureDelivery::Written CaptureDelivery::writeUnique(const QString &folder, const QString &name,
                                                      const QByteArray &data) {
  const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  // Tries the plain name, then (2), (3) and so on, relying on writeNewFile() to report a taken
  // name instead of checking beforehand. Only a taken name leads to another try; a real failure
  // ends the loop at once with its reason.
  for (int n = 1; n <= mostNumberedNames; ++n) {
    const QString path = base + numberedName(name, n);
    const Workspace::WriteResult result = services_.workspace.writeNewFile(path, data);
    switch (result.status) {
    case Workspace::WriteResult::Status::written:
      return {path, {}};
    case Workspace::WriteResult::Status::nameTaken:
      continue;
    case Workspace::WriteResult::Status::failed:
      return {std::nullopt, result.reason};
    }
  }
  return {std::nullopt, QStringLiteral("too many files named %1").arg(name)};
}

CaptureDelivery::Written CaptureDelivery::saveFile(const QByteArray &data, ImageFormat format) {
  const QString folder = expandedSaveFolder();
  if (const auto failure = services_.workspace.createFolder(folder)) {
    return {std::nullopt, *failure};
  }
  return writeUnique(folder, fileName(format), data);
}

// Unlike deliver(), this has no fallback folder, and it neither calls onSaved nor adds to the
// history.
std::optional<QString> CaptureDelivery::save(const QByteArray &data, ImageFormat format) {
  const Written written = saveFile(data, format);
  if (!written.path) {
    hud_.showToast(tr("Could not save: %1").arg(written.reason), failureSymbol, failureSeconds);
  }
  return written.path;
}

QString CaptureDelivery::shownPath(const QString &path) const {
  const QString home = services_.workspace.homePath();
  // The slash after the home path keeps a sibling from matching: with the home "/home/u",
  // "/home/u/Pics" is shown as "~/Pics" but "/home/user/Pics" stays whole. An empty home would
  // otherwise match every absolute path.
  if (!home.isEmpty() && (path == home || path.startsWith(home + QLatin1Char('/')))) {
    return QLatin1Char('~') + path.mid(home.size());
  }
  return path;
}

QString CaptureDelivery::saveFailureNotice(const QString &reason, const std::optional<QString> &keptPath) const {
  const QString failure = tr("Could not save: %1").arg(reason);
  if (!keptPath) {
    return failure + QLatin1Char('\n') + tr("Not kept on disk");
  }
  const QString folder = keptPath->left(keptPath->lastIndexOf(QLatin1Char('/')));
  return failure + QLatin1Char('\n') + tr("Kept in %1").arg(shownPath(folder));
}

void CaptureDelivery::pruneTemporaryCopies() {
  Workspace &workspace = services_.workspace;
  // Paths are compared as plain strings, so a file is spared only if the history or the card
  // spells it exactly as filesIn() lists it.
  QSet<QString> needed;
  for (const CaptureHistory::Item &item : history_.items()) {
    needed.insert(item.url.toLocalFile());
  }
  if (const std::optional<QUrl> card = hud_.shownCardFile()) {
    needed.insert(card->toLocalFile());
  }
  // Only what this class writes there: captures, and the leftovers of interrupted writes.
  for (const QString &path : workspace.filesIn(workspace.temporaryFolder())) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const bool ours = name.startsWith(QLatin1String("Vistel ")) || name.startsWith(QLatin1String(".Vistel "));
    if (ours && !needed.contains(path)) {
      if (workspace.removeFile(path)) {
        qWarning("Could not remove an old temporary capture");
      }
    }
  }
}

void CaptureDelivery::playShutter() {
  services_.sound.playShutter();
}

void CaptureDelivery::deliver(const QImage &image) {
  const ImageFormat format = settings_.format();
  const std::optional<QByteArray> data = encode(image, format);
  if (!data) {
    return;
  }
  const QString type = mimeType(format);

  const bool copied = settings_.copyToClipboard();
  if (copied) {
    services_.clipboard.writeEncodedImage(type, *data);
  }

  // `saved` is set only when the save folder took the file, while `captureFile` names whichever
  // copy exists. The caption follows the first, the history and the card's buttons the second.
  std::optional<QString> saved;
  std::optional<QString> notice;
  std::optional<QString> captureFile;
  if (settings_.saveToDisk()) {
    const Written written = saveFile(*data, format);
    saved = written.path;
    if (!saved) {
      // The save folder refused it (unwritable, full): keep it where it survives and
      // where the user is told it is.
      captureFile = writeUnique(services_.workspace.unsavedFolder(), fileName(format), *data).path;
      notice = saveFailureNotice(written.reason, captureFile);
    }
  }
  if (saved) {
    captureFile = saved;
    // Not reached for a copy in the unsaved or temporary folder.
    if (onSaved) {
      onSaved(*saved);
    }
  }
  if (!captureFile) {
    // A private copy, so the recent list and the card have a file; a failure is dropped.
    captureFile = writeUnique(services_.workspace.temporaryFolder(), fileName(format), *data).path;
  }

  // Empty only when every attempted write failed; the capture then gets no history entry, but it
  // may be on the clipboard and is still announced.
  if (captureFile) {
    history_.add(QUrl::fromLocalFile(*captureFile), image, services_.mainQueue.wallClock());
  }
  if (settings_.playSound()) {
    playShutter();
  }

  const QString text = caption(image.size(), copied, saved.has_value());
  if (!settings_.showThumbnail()) {
    if (notice) {
      // The failure is what the user must read; the caption would replace it at once.
      hud_.showToast(*notice, failureSymbol, failureSeconds);
      pruneTemporaryCopies();
      return;
    }
    QString toast = text;
    if (!toast.isEmpty()) {
      toast[0] = toast[0].toUpper();
    }
    hud_.showToast(toast, confirmationSymbol, confirmationSeconds);
    pruneTemporaryCopies();
    return;
  }

  // The card's callbacks can run after deliver() has returned, so they capture these pointers and
  // their own copies of the path and bytes, never a reference to a local. The clipboard,
  // workspace, queue and HUD must therefore outlive the callbacks.
  Clipboard *clipboard = &services_.clipboard;
  Workspace *workspace = &services_.workspace;
  HUD *hud = &hud_;
  auto fileURL = [captureFile]() -> std::optional<QUrl> {
    return captureFile ? std::optional<QUrl>(QUrl::fromLocalFile(*captureFile)) : std::nullopt;
  };
  // Uses the bytes encoded above, not the file, so copying works even if no file was written or it
  // has been moved since.
  auto onCopy = [clipboard, hud, type, data = *data] {
    clipboard->writeData({{type, data}});
    // The card stays: it confirms in its own caption row instead of giving way to a toast.
    hud->confirmOnCard(tr("Copied to clipboard"), confirmationSymbol, confirmationSeconds);
  };
  auto onReveal = [workspace, captureFile] {
    if (captureFile) {
      workspace->revealInFileManager(*captureFile);
    }
  };
  MainQueue *queue = &services_.mainQueue;
  auto onTrash = [workspace, hud, queue, captureFile] {
    std::optional<QString> failure;
    if (captureFile) {
      failure = workspace->moveToTrash(*captureFile);
    }
    // The card is dismissed right after this returns; the toast follows on the next
    // turn so that dismissal does not take it away too.
    queue->post([hud, failure] {
      if (failure) {
        // Never report a failure as a success.
        hud->showToast(tr("Could not move to Trash: %1").arg(*failure), failureSymbol, failureSeconds);
      } else {
        hud->showToast(tr("Moved to Trash"), QStringLiteral("trash.fill"), confirmationSeconds);
      }
    });
  };
  hud_.showThumbnail(image, text, fileURL, onCopy, onReveal, onTrash, notice.value_or(QString()));
  pruneTemporaryCopies();
}
