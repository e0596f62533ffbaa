// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Clipboard.h"

#include <QMimeData>
#include <memory>

// What each kind of clipboard write offers other applications, as Qt's MIME data.
namespace ClipboardContent {

std::unique_ptr<QMimeData> ofData(const std::vector<Clipboard::Representation> &representations);
std::unique_ptr<QMimeData> ofText(const QString &text);
std::unique_ptr<QMimeData> ofImage(const QImage &image);
// `data` under `type`, plus the same picture as TIFF (BMP where Qt's image plugins do not
// write TIFF), encoded only when an application asks for it.
std::unique_ptr<QMimeData> ofEncodedImage(const QString &type, const QByteArray &data);

// "image/tiff", or "image/bmp" without the TIFF plugin.
QString secondImageType();

} // namespace ClipboardContent
