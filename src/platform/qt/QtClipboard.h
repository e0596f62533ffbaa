#pragma once

#include "platform/Clipboard.h"

// The desktop's clipboard through QClipboard. Vistel owns what it put there for as
// long as it runs; other applications read it from the running process.
class QtClipboard : public Clipboard {
public:
  void writeData(const std::vector<Representation> &representations) override;
  void writeText(const QString &text) override;
  void writeImage(const QImage &image) override;
  // Offers `data` under `type` plus the image as TIFF (BMP where Qt's image plugins do
  // not write TIFF), encoded only when an application asks for it.
  void writeEncodedImage(const QString &type, const QByteArray &data) override;

  // "image/tiff", or "image/bmp" without the TIFF plugin.
  static QString secondImageType();
};
