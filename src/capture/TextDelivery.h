// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "capture/TextRecognizer.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class Clipboard;
class MainQueue;
class SoundPlayer;
class VisionService;
class Settings;
class HUD;

// What happens to an image captured for its text: the text and codes in it are recognized
// in the background, copied as one plain string, sounded and announced. Runs on the main
// thread, which never waits for the recognition.
class TextDelivery {
  Q_DECLARE_TR_FUNCTIONS(TextDelivery)

public:
  struct Services {
    MainQueue &mainQueue;
    VisionService &vision;
    Clipboard &clipboard;
    SoundPlayer &sound;
  };

  TextDelivery(Services services, Settings &settings, HUD &hud);

  // Shows the progress toast, then on a later turn of the main queue, once recognition has
  // finished: logs the counts, plays the shutter, copies and shows the result. `done` runs
  // after that, exactly once.
  void recognizeText(const QImage &image, std::function<void()> done = {});

  // What one result turns into: the string for the clipboard (none when nothing was found,
  // so the clipboard keeps what it held) and the toast.
  struct Outcome {
    std::optional<QString> clipboard;
    QString message;
    QString symbol;
    bool operator==(const Outcome &) const = default;
  };
  static Outcome outcome(const TextRecognizer::Output &output);

  // The text, then each code, with an empty line between entries.
  static QString clipboardString(const TextRecognizer::Output &output);
  // User-perceived characters (grapheme clusters): "é" written as e and a combining accent,
  // or a flag, is one.
  static qsizetype characterCount(const QString &text);
  // "Vistel OCR: 11 characters, 2 codes": counts only, never what was read.
  static QString logLine(const TextRecognizer::Output &output);

  // Runs before each recognition; a notice it returns (a language whose data is gone) is
  // shown under the result.
  std::function<std::optional<QString>()> beforeRecognition;

  static constexpr double progressDuration = 30;
  static constexpr double resultDuration = 2.5;

private:
  void finish(const TextRecognizer::Output &output, const std::optional<QString> &notice);

  Services services_;
  Settings &settings_;
  HUD &hud_;
};
