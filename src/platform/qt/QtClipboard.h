// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Clipboard.h"

// The desktop's clipboard through QClipboard. Vistel owns what it put there for as
// long as it runs; other applications read it from the running process.
class QtClipboard : public Clipboard {
public:
  void writeData(const std::vector<Representation> &representations) override;
  void writeText(const QString &text) override;
  void writeImage(const QImage &image) override;
  void writeEncodedImage(const QString &type, const QByteArray &data) override;
  void whenReleased(std::function<void()> released) override;
};
