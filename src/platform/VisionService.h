// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Coordinates: the pixels of the image read, from its top-left corner.

// One recognized word and where it stands in the image, in the image's pixels.
struct RecognizedWord {
  QString text;
  QRect box;
  int line = 0; // the index of its line, counted over the whole image
  bool operator==(const RecognizedWord &) const = default;
};

// What the vision service found in one image. Each text line carries its best reading, each
// code its payload; either may be missing when the service has none to offer.
struct VisionObservations {
  std::vector<std::optional<QString>> textLines; // in reading order
  std::vector<std::optional<QString>> codes;     // in the order found, duplicates kept
  std::vector<RecognizedWord> words = {};        // in reading order, where the service offers them
};

// A language's data as installed: its name for the engine ("deu", "jpn_vert") and its folder.
struct VisionLanguageData {
  QString code;
  QString folder;
  bool operator==(const VisionLanguageData &) const = default;
};

// The languages the engine reads, in order of preference, and the folder of their data.
struct VisionLanguages {
  QStringList codes{QStringLiteral("eng")};
  QString dataPath; // empty: the engine's own
  QString joined() const { return codes.join(QLatin1Char('+')); }
  bool operator==(const VisionLanguages &) const = default;
};

// Text and barcode recognition. The work runs in the background: `recognize` returns at once
// and calls `done` exactly once, on a thread of the service's choosing. Failures give empty
// observations, never an error.
class VisionService {
public:
  using Completion = std::function<void(VisionObservations)>;
  virtual ~VisionService() = default;
  // `image` is only read, and only through the copy the service keeps.
  virtual void recognize(const QImage &image, Completion done) = 0;

  // The same for an image file, read in the background too; a file that cannot be read
  // gives `std::nullopt`. This default reads it on the calling thread.
  using FileCompletion = std::function<void(std::optional<VisionObservations>)>;
  virtual void recognizeFile(const QString &path, FileCompletion done);

  // The language data installed now, in the engine's search order (read again at each call).
  virtual std::vector<VisionLanguageData> installedLanguages() const { return {}; }
  // The languages later recognitions read; English until set.
  virtual void setLanguages(const VisionLanguages &languages) { (void)languages; }
  // While held, the reading under way waits at its next pause point and queued ones wait to
  // start: background reading gives the processor back to a capture.
  virtual void setHeld(bool held) { (void)held; }
};
