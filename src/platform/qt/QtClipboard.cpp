// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtClipboard.h"

#include "platform/qt/ClipboardContent.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Every write builds its MIME data in ClipboardContent and passes through here, where QClipboard
// takes ownership of it; `whenReleased` then tells a caller when another owner has replaced that
// content.
void put(std::unique_ptr<QMimeData> data) {
  QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
}

} // namespace

void QtClipboard::writeData(const std::vector<Representation> &representations) {
  put(ClipboardContent::ofData(representations));
}

void QtClipboard::writeText(const QString &text) {
  put(ClipboardContent::ofText(text));
}

void QtClipboard::writeImage(const QImage &image) {
  put(ClipboardContent::ofImage(image));
}

void QtClipboard::writeEncodedImage(const QString &type, const QByteArray &data) {
  put(ClipboardContent::ofEncodedImage(type, data));
}

void QtClipboard::whenReleased(std::function<void()> released) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  // With nothing of ours on the clipboard, the callback runs at once, before this method returns.
  if (!clipboard->ownsClipboard()) {
    released();
    return;
  }
  // Heard once: the watcher goes with the first change that takes the clipboard away.
  auto *watcher = new QObject(clipboard);
  QObject::connect(clipboard, &QClipboard::dataChanged, watcher, [clipboard, watcher, released] {
    // Our own later writes also emit `dataChanged`, but ownership stays here and the wait goes on.
    if (!clipboard->ownsClipboard()) {
      watcher->deleteLater();
      released();
    }
  });
}
