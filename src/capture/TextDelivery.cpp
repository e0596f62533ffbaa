// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/TextDelivery.h"

#include "feedback/HUD.h"
#include "platform/Clipboard.h"
#include "platform/SoundPlayer.h"
#include "settings/Settings.h"

#include <QTextBoundaryFinder>
#include <QtDebug>

namespace {
// Long enough to read the second line.
constexpr double noticeDuration = 4;
const QString textSymbol = QStringLiteral("text.viewfinder");
const QString codeSymbol = QStringLiteral("qrcode");
} // namespace

TextDelivery::TextDelivery(Services services, Settings &settings, HUD &hud)
    : services_(services), settings_(settings), hud_(hud) {}

void TextDelivery::recognizeText(const QImage &image, std::function<void()> done) {
  // The hook must run before the recognition starts, so that what it changes can apply to this
  // image. Its notice is held until the result is shown.
  const std::optional<QString> notice = beforeRecognition ? beforeRecognition() : std::nullopt;
  hud_.showToast(tr("Recognizing text…"), textSymbol, progressDuration);
  // The callback holds this, so the delivery must outlive a running recognition.
  TextRecognizer::recognize(image, services_.vision, services_.mainQueue,
                            [this, notice, done = std::move(done)](const TextRecognizer::Output &output) {
                              finish(output, notice);
                              if (done) {
                                done();
                              }
                            });
}

void TextDelivery::finish(const TextRecognizer::Output &output, const std::optional<QString> &notice) {
  qInfo().noquote() << logLine(output);
  // The sound does not depend on the outcome: it plays even when nothing was found.
  if (settings_.playSound()) {
    services_.sound.playShutter();
  }
  const Outcome result = outcome(output);
  if (result.clipboard) {
    services_.clipboard.writeText(*result.clipboard);
  }
  if (notice) {
    // The notice goes on a second line, and the toast stays for 4 seconds instead of 2.5.
    hud_.showToast(result.message + QLatin1Char('\n') + *notice, result.symbol, noticeDuration);
    return;
  }
  hud_.showToast(result.message, result.symbol, resultDuration);
}

TextDelivery::Outcome TextDelivery::outcome(const TextRecognizer::Output &output) {
  // Text decides the message when there is any: "Hello" with one code reports 5 characters, though
  // both are copied. With codes alone, all are copied but the toast names the first, which exists
  // because the empty case has returned here.
  if (output.text.isEmpty() && output.codes.isEmpty()) {
    return {std::nullopt, tr("No text or QR code found"), textSymbol};
  }
  const QString clipboard = clipboardString(output);
  if (output.text.isEmpty()) {
    // Any symbology reads as a QR code to the user.
    return {clipboard, tr("Copied QR code: %1").arg(output.codes.first()), codeSymbol};
  }
  const qsizetype count = characterCount(output.text);
  return {clipboard, tr("Copied %n character(s)", nullptr, static_cast<int>(count)), textSymbol};
}

QString TextDelivery::clipboardString(const TextRecognizer::Output &output) {
  QStringList entries;
  // Empty text adds no entry, so codes alone do not start with a blank line.
  if (!output.text.isEmpty()) {
    entries.append(output.text);
  }
  entries.append(output.codes);
  return entries.join(QStringLiteral("\n\n"));
}

qsizetype TextDelivery::characterCount(const QString &text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  // The finder starts at 0 and gives -1 past the end: "ab" yields 1, 2, -1 and counts 2, and empty
  // text counts 0.
  while (finder.toNextBoundary() > 0) {
    ++count;
  }
  return count;
}

QString TextDelivery::logLine(const TextRecognizer::Output &output) {
  return QStringLiteral("Vistel OCR: %1 characters, %2 codes")
      .arg(characterCount(output.text))
      .arg(output.codes.size());
}
