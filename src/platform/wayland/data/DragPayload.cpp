// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/data/DragPayload.h"

#include <QBuffer>
#include <QImage>

namespace {

// Turns Qt's clipboard or drag data into a list of MIME types and produces the bytes for one of
// them on request. The constructor fixes the list, and bytes() answers only for types in it. Types
// that were added to the list are converted when asked for; the rest come straight from the data.
const QString imageFormat = QStringLiteral("application/x-qt-image");
const QString png = QStringLiteral("image/png");
const QString plainText = QStringLiteral("text/plain");
const QString utf8Text = QStringLiteral("text/plain;charset=utf-8");

} // namespace

DragPayload::DragPayload(std::unique_ptr<QMimeData> data) : data_(std::move(data)) {
  for (const QString &format : data_->formats()) {
    // Formats text/plain and Qt's image become text/plain;charset=utf-8, text/plain and image/png.
    // If the data also holds a PNG, image/png is listed once.
    const QString offered = format == imageFormat ? png : format;
    if (!mimeTypes_.contains(offered)) {
      mimeTypes_.append(offered);
    }
  }
  // Wayland programs ask for text with its encoding named; Qt's text is UTF-8.
  if (mimeTypes_.contains(plainText) && !mimeTypes_.contains(utf8Text)) {
    mimeTypes_.prepend(utf8Text);
  }
}

QByteArray DragPayload::bytes(const QString &mimeType) const {
  if (!mimeTypes_.contains(mimeType)) {
    return {};
  }
  // A PNG that came with the data is handed out unchanged; only a bare image is encoded.
  if (mimeType == png && !data_->hasFormat(png)) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    qvariant_cast<QImage>(data_->imageData()).save(&buffer, "PNG");
    return encoded;
  }
  if (mimeType == utf8Text && !data_->hasFormat(utf8Text)) {
    return data_->text().toUtf8();
  }
  return data_->data(mimeType);
}
