/*
 * Presents a drag's data under MIME types that other programs read: Qt's own image format is
 * listed as image/png and encoded when its bytes are asked for.
 */
#include "platform/wayland/DragPayload.h"

#include <QBuffer>
#include <QImage>

namespace {

const QString imageFormat = QStringLiteral("application/x-qt-image");
const QString png = QStringLiteral("image/png");

} // namespace

DragPayload::DragPayload(std::unique_ptr<QMimeData> data) : data_(std::move(data)) {
  for (const QString &format : data_->formats()) {
    const QString offered = format == imageFormat ? png : format;
    // Data with both image formats lists image/png once.
    if (!mimeTypes_.contains(offered)) {
      mimeTypes_.append(offered);
    }
  }
}

QByteArray DragPayload::bytes(const QString &mimeType) const {
  if (!mimeTypes_.contains(mimeType)) {
    return {};
  }
  // PNG bytes already in the data go out unchanged below.
  if (mimeType == png && !data_->hasFormat(png)) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    qvariant_cast<QImage>(data_->imageData()).save(&buffer, "PNG");
    return encoded;
  }
  return data_->data(mimeType);
}
