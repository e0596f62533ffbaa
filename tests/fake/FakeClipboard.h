// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Clipboard.h"

#include <optional>

// Keeps the last write.
class FakeClipboard : public Clipboard {
public:
  void writeData(const std::vector<Representation> &representations) override {
    clear();
    data = representations;
  }
  void writeText(const QString &value) override {
    clear();
    text = value;
  }
  void writeImage(const QImage &value) override {
    clear();
    image = value;
  }
  void writeEncodedImage(const QString &type, const QByteArray &bytes) override {
    clear();
    data = {{type, bytes}};
    secondImageFormat = true;
  }

  void whenReleased(std::function<void()> released) override { onReleased = std::move(released); }

  std::vector<Representation> data; // every representation offered
  std::function<void()> onReleased;
  std::optional<QString> text;
  QImage image;
  bool secondImageFormat = false; // the encoded data is offered in a second image format too
  int writes = 0;

private:
  void clear() {
    data.clear();
    text.reset();
    image = QImage();
    secondImageFormat = false;
    ++writes;
  }
};
