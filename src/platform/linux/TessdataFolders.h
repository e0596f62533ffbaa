// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

// Where Tesseract's language data lies: the folder TESSDATA_PREFIX names (which Tesseract
// reads instead of its own when set; an older style value names the folder above), then
// Debian's folders for Tesseract 5 and 4.
namespace TessdataFolders {
QStringList searchPath(const QByteArray &tessdataPrefix);
// The data files (*.traineddata) in `folders`, in their order, each folder's sorted by name.
std::vector<VisionLanguageData> scan(const QStringList &folders);
// Whether the data of `code` is in `folder`, readable.
bool hasData(const QString &folder, const QString &code);
} // namespace TessdataFolders
