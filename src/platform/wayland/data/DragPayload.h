// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <memory>

// What a drag offers other applications, by MIME type, as the bytes they read: the data's
// own formats, an image as PNG and text also as UTF-8. Images are encoded only when a
// target asks.
class DragPayload {
public:
  explicit DragPayload(std::unique_ptr<QMimeData> data);

  QStringList mimeTypes() const { return mimeTypes_; }
  // The bytes of `mimeType`; empty for a type not offered.
  QByteArray bytes(const QString &mimeType) const;

private:
  std::unique_ptr<QMimeData> data_;
  QStringList mimeTypes_;
};
