// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/ImageFormat.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class Clipboard;
class MainQueue;
class SoundPlayer;
class Workspace;
class Settings;
class HUD;
class CaptureHistory;
class ImageEncoder;

// What happens to a captured image: encoded, copied, saved (or kept as a private
// temporary copy), recorded among the recent captures, sounded and announced by the
// thumbnail card or a toast. A capture the save folder refuses is kept in the unsaved
// folder, and the card (or a 4-second toast) says so and where. Runs on the main
// thread, synchronously.
class CaptureDelivery {
  Q_DECLARE_TR_FUNCTIONS(CaptureDelivery)

public:
  // What delivery needs of the desktop; the main queue's wall clock names the files.
  struct Services {
    MainQueue &mainQueue;
    Workspace &workspace;
    Clipboard &clipboard;
    SoundPlayer &sound;
    ImageEncoder &imageEncoder;
  };

  CaptureDelivery(Services services, Settings &settings, HUD &hud, CaptureHistory &history);

  void deliver(const QImage &image);
  // Told the path of each capture written into the save folder.
  std::function<void(const QString &path)> onSaved;

  // The image's file bytes in `format`, or nothing.
  std::optional<QByteArray> encode(const QImage &image, ImageFormat format) const;
  // The same with a given encoder, for captures made outside the tray.
  static std::optional<QByteArray> encode(ImageEncoder &encoder, const QImage &image, ImageFormat format);
  // "Vistel 2024-03-05 at 14.07.09.png" for the current local time.
  QString fileName(ImageFormat format) const;
  static QString fileName(ImageFormat format, const QDateTime &when);
  // `name` itself for n = 1, then "Vistel … (2).png", "Vistel … (3).png", …
  static QString numberedName(const QString &name, int n);
  // Writes into the save folder under a name no other file has; the path written, or
  // nothing after the "Could not save: " toast.
  std::optional<QString> save(const QByteArray &data, ImageFormat format);
  void playShutter();
  // Removes the temporary copies that neither the recent list nor the card on screen
  // names any more.
  void pruneTemporaryCopies();
  // "Could not save: …" and where the capture was kept instead, if anywhere.
  QString saveFailureNotice(const QString &reason, const std::optional<QString> &keptPath) const;

  // "1920 × 1080 · copied · saved"
  static QString caption(QSize pixels, bool copied, bool saved);
  static QString mimeType(ImageFormat format);
  static constexpr double jpegQuality = 0.92;

private:
  struct Written {
    std::optional<QString> path;
    QString reason;
  };
  Written writeUnique(const QString &folder, const QString &name, const QByteArray &data);
  // Writes into the save folder; the path written, or the reason it failed.
  Written saveFile(const QByteArray &data, ImageFormat format);
  // `path` with the home folder written as "~".
  QString shownPath(const QString &path) const;
  QString expandedSaveFolder() const;

  Services services_;
  Settings &settings_;
  HUD &hud_;
  CaptureHistory &history_;
};
