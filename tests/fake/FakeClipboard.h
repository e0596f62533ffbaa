#pragma once

#include "platform/Clipboard.h"

#include <optional>

// Keeps the last write.
class FakeClipboard : public Clipboard {
public:
  void writeData(const std::vector<Representation> &representations) override {
    data = representations;
    text.reset();
    image = QImage();
    ++writes;
  }
  void writeText(const QString &value) override {
    data.clear();
    text = value;
    image = QImage();
    ++writes;
  }
  void writeImage(const QImage &value) override {
    data.clear();
    text.reset();
    image = value;
    ++writes;
  }

  void writeEncodedImage(const QString &type, const QByteArray &bytes, const QImage &value) override {
    data = {{type, bytes}};
    text.reset();
    image = value;
    ++writes;
  }

  // Every representation offered; with writeEncodedImage the encoded data and `image`.
  std::vector<Representation> data;
  std::optional<QString> text;
  QImage image;
  int writes = 0;
};
