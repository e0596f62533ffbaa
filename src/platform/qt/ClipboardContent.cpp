// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/ClipboardContent.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

// The encoded capture, and the image in a second format made from it on the first
// request. Only the encoded bytes are held: the clipboard keeps its content for as long
// as no other program takes it, and a whole screen's raw pixels would stay in memory.
class CaptureMimeData : public QMimeData {
public:
  CaptureMimeData(QString type, QByteArray data)
      : type_(std::move(type)), data_(std::move(data)), secondType_(ClipboardContent::secondImageType()) {}

  QStringList formats() const override { return {type_, secondType_}; }
  bool hasFormat(const QString &mimeType) const override { return mimeType == type_ || mimeType == secondType_; }

protected:
  QVariant retrieveData(const QString &mimeType, QMetaType /*type*/) const override {
    if (mimeType == type_) {
      return data_;
    }
    if (mimeType == secondType_) {
      if (second_.isEmpty()) {
        const QImage image = QImage::fromData(data_);
        if (!image.isNull()) {
          QBuffer buffer(&second_);
          buffer.open(QIODevice::WriteOnly);
          QImageWriter writer(&buffer, secondType_ == QLatin1String("image/tiff") ? "tiff" : "bmp");
          writer.write(image);
        }
      }
      return second_;
    }
    return {};
  }

private:
  QString type_;
  QByteArray data_;
  QString secondType_;
  mutable QByteArray second_;
};

} // namespace

QString ClipboardContent::secondImageType() {
  static const QString type = QImageWriter::supportedMimeTypes().contains("image/tiff") ? QStringLiteral("image/tiff")
                                                                                        : QStringLiteral("image/bmp");
  return type;
}

std::unique_ptr<QMimeData> ClipboardContent::ofData(const std::vector<Clipboard::Representation> &representations) {
  auto data = std::make_unique<QMimeData>();
  for (const auto &[type, bytes] : representations) {
    data->setData(type, bytes);
  }
  return data;
}

std::unique_ptr<QMimeData> ClipboardContent::ofText(const QString &text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

std::unique_ptr<QMimeData> ClipboardContent::ofImage(const QImage &image) {
  auto data = std::make_unique<QMimeData>();
  data->setImageData(image);
  return data;
}

std::unique_ptr<QMimeData> ClipboardContent::ofEncodedImage(const QString &type, const QByteArray &data) {
  return std::make_unique<CaptureMimeData>(type, data);
}
