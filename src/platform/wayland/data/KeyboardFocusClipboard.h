// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Clipboard.h"
#include "platform/qt/QtClipboard.h"

#include <QMetaObject>
#include <QTimer>
#include <memory>

class QMimeData;
class QWindow;

// The clipboard of a Wayland compositor that takes a selection only from the program whose
// window has the keyboard, and offers no data control (GNOME). A write while a window of
// Vistel's has the keyboard goes straight to Qt's clipboard; any other (a capture from a
// shortcut, a notification's Copy) shows a transparent window of one pixel for the moment
// the compositor takes to hand it the keyboard, sets the selection from there and closes it.
// Where the keyboard does not come within a second the selection is set all the same, and
// that it may not have been taken is said once.
class KeyboardFocusClipboard : public Clipboard {
public:
  KeyboardFocusClipboard();
  ~KeyboardFocusClipboard() override;
  KeyboardFocusClipboard(const KeyboardFocusClipboard &) = delete;
  KeyboardFocusClipboard &operator=(const KeyboardFocusClipboard &) = delete;

  void writeData(const std::vector<Representation> &representations) override;
  void writeText(const QString &text) override;
  void writeImage(const QImage &image) override;
  void writeEncodedImage(const QString &type, const QByteArray &data) override;
  void whenReleased(std::function<void()> released) override;

private:
  void put(std::unique_ptr<QMimeData> content);
  // Sets what waits, from the window that has the keyboard now, and closes the holder.
  void setWaiting();
  void gaveUp();

  QtClipboard qt_;                     // tells when the selection set goes
  std::unique_ptr<QMimeData> waiting_; // the latest write, until a window has the keyboard
  std::function<void()> released_;     // asked for while a write waits
  std::unique_ptr<QWindow> holder_;
  QMetaObject::Connection focusWatch_;
  QTimer patience_;
  bool gaveUpSaid_ = false;
};
