// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MarkedCaptures.h"

#include "annotate/EditStore.h"
#include "platform/linux/FastPngDecoder.h"

#include <QFile>
#include <QFileInfo>

bool keepMarkedCaptures(const QString &picture, const QString &editsFolder, int others) {
  QFile file(picture);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QByteArray bytes = file.readAll();
  const QImage original = QImage::fromData(bytes, "PNG");
  if (original.isNull()) {
    return false;
  }
  FastPngDecoder decoder;
  EditStore store(editsFolder, decoder);
  AnnotationDocument document(original.size());
  Annotation box;
  box.kind = &Marks::rectangle();
  box.points = {QPointF(100, 100), QPointF(700, 400)};
  box.color = Qt::red;
  box.width = 6;
  document.add(box);
  if (store.record(picture, bytes, original, document.state())) {
    return false;
  }
  // The others' originals only need to be there: the editor reads their pictures alone.
  QImage small(16, 16, QImage::Format_RGB32);
  small.fill(Qt::gray);
  const QFileInfo info(picture);
  for (int i = 1; i <= others; ++i) {
    const QString other =
        info.absolutePath() + QStringLiteral("/%1-older-%2.%3").arg(info.completeBaseName()).arg(i).arg(info.suffix());
    // Entries are named by the picture's bytes: each copy differs by a byte after its end.
    const QByteArray copyBytes = bytes + QByteArray::number(i);
    QFile copy(other);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(copyBytes) != copyBytes.size()) {
      return false;
    }
    copy.close();
    if (store.record(other, copyBytes, small, AnnotationDocument(small.size()).state())) {
      return false;
    }
  }
  return true;
}
