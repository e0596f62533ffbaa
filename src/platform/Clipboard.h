// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// The general clipboard. Each write replaces what was there with one item; the
// representations of an image are offered side by side.
class Clipboard {
public:
  using Representation = std::pair<QString, QByteArray>; // MIME type, bytes
  virtual ~Clipboard() = default;
  virtual void writeData(const std::vector<Representation> &representations) = 0;
  virtual void writeText(const QString &text) = 0;
  // The image in the formats other applications paste most widely.
  virtual void writeImage(const QImage &image) = 0;
  // An encoded capture under its MIME type, plus the same picture in a second widely pasted
  // image format (made from `data` only when an application asks for it).
  virtual void writeEncodedImage(const QString &type, const QByteArray &data) = 0;
  // Runs `released` once other programs can no longer read from this process anything it
  // put on the clipboard: another program took the clipboard, or this one put nothing there.
  // Until then the process must stay to hand it out.
  virtual void whenReleased(std::function<void()> released) = 0;
};
