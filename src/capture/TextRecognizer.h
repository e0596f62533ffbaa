// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class MainQueue;
class VisionService;
struct VisionObservations;

// Finds the text and the codes in a captured image, in the background.
namespace TextRecognizer {

// The recognized lines joined by single line feeds (or empty), and the payloads of the codes
// in the order they were found, duplicates kept.
struct Output {
  QString text;
  QStringList codes;
  bool operator==(const Output &) const = default;
};

// Carries the bitmap into the background work, which only reads it.
struct ImageBox {
  QImage image;
};

// Runs the vision service over `image` and hands the result to `completion` on the main queue,
// exactly once. Callable from any thread; never fails: a failed recognition gives empty output.
void recognize(const QImage &image, VisionService &vision, MainQueue &mainQueue,
               std::function<void(Output)> completion);

// Lines without a reading and codes without a payload are skipped.
Output outputFrom(const VisionObservations &observations);

} // namespace TextRecognizer
