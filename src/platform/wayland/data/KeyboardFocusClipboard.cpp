// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/data/KeyboardFocusClipboard.h"

#include "platform/qt/ClipboardContent.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QRasterWindow>
#include <QtDebug>
#include <chrono>
#include <utility>

namespace {

// Hands writes to Qt's clipboard, waiting for keyboard focus where no window of the application
// has it. Each write goes through put, which keeps the content in waiting_ and either sets it at
// once or shows a one-pixel window. Focus on that window or the end of this time then leads to
// setWaiting, which ends the wait, hands the content over and lets the window go.
constexpr std::chrono::seconds patience(1);

// A window the user never sees: one transparent pixel, its only task to take the keyboard.
class KeyboardHolder : public QRasterWindow {
public:
  KeyboardHolder() {
    setFlags(Qt::FramelessWindowHint);
    QSurfaceFormat format = QRasterWindow::format();
    // The transparent fill lets the desktop through only if the surface has an alpha channel.
    format.setAlphaBufferSize(8);
    setFormat(format);
    setTitle(QStringLiteral("Vistel"));
    resize(1, 1);
  }

protected:
  void paintEvent(QPaintEvent * /*event*/) override {
    QPainter painter(this);
    // Source mode replaces the pixel; the default mode would blend full transparency over it and
    // change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(), size()), Qt::transparent);
  }
};

} // namespace

KeyboardFocusClipboard::KeyboardFocusClipboard() {
  patience_.setSingleShot(true);
  patience_.setInterval(patience);
  QObject::connect(&patience_, &QTimer::timeout, &patience_, [this] { gaveUp(); });
}

KeyboardFocusClipboard::~KeyboardFocusClipboard() {
  // The focus lambda holds this and was connected without a context object, so Qt would not end
  // the connection by itself.
  QObject::disconnect(focusWatch_);
}

void KeyboardFocusClipboard::writeData(const std::vector<Representation> &representations) {
  put(ClipboardContent::ofData(representations));
}

void KeyboardFocusClipboard::writeText(const QString &text) {
  put(ClipboardContent::ofText(text));
}

void KeyboardFocusClipboard::writeImage(const QImage &image) {
  put(ClipboardContent::ofImage(image));
}

void KeyboardFocusClipboard::writeEncodedImage(const QString &type, const QByteArray &data) {
  put(ClipboardContent::ofEncodedImage(type, data));
}

void KeyboardFocusClipboard::whenReleased(std::function<void()> released) {
  // A write on its way is the clipboard's, once set.
  if (waiting_) {
    // Asking Qt's clipboard now would concern the selection before this write, so setWaiting
    // passes the callback on later.
    released_ = std::move(released);
    return;
  }
  qt_.whenReleased(std::move(released));
}

void KeyboardFocusClipboard::put(std::unique_ptr<QMimeData> content) {
  // Each write replaces what was there: only the latest waits.
  waiting_ = std::move(content);
  if (QGuiApplication::focusWindow() != nullptr) {
    setWaiting();
    return;
  }
  // A holder is already waiting and its timer is not started anew: with writes at 0 and 0.6
  // seconds and no focus, the later content alone is set at 1 second.
  if (holder_) {
    return;
  }
  holder_ = std::make_unique<KeyboardHolder>();
  focusWatch_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [this](QWindow *focused) {
    if (focused != nullptr && focused == holder_.get()) {
      setWaiting();
    }
  });
  patience_.start();
  holder_->show();
}

void KeyboardFocusClipboard::setWaiting() {
  // Timer and focus watch both end first, so that one wait is not finished twice.
  patience_.stop();
  QObject::disconnect(focusWatch_);
  if (waiting_) {
    // setMimeData takes ownership of the content, hence release.
    QGuiApplication::clipboard()->setMimeData(waiting_.release(), QClipboard::Clipboard);
  }
  if (released_) {
    qt_.whenReleased(std::exchange(released_, {}));
  }
  if (holder_) {
    // Gone once the selection is on its way: Qt sends it before the window's end.
    QWindow *holder = holder_.release();
    // This can run inside the focus signal about this very window, so its deletion is left to the
    // event loop. holder_ is already empty, and the next write without focus makes a new one.
    holder->hide();
    holder->deleteLater();
  }
}

void KeyboardFocusClipboard::gaveUp() {
  if (!std::exchange(gaveUpSaid_, true)) {
    qWarning().noquote() << "The desktop gave no window of Vistel's the keyboard, which it needs to set the "
                            "clipboard: a capture may not be on the clipboard";
  }
  setWaiting();
}
