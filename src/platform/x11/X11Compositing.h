// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

struct xcb_connection_t;

// Whether a compositing manager runs on the display's screen: it owns the selection
// _NET_WM_CM_Sn. Follows the owner through XFixes as managers start and stop.
class X11Compositing : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

public:
  // `connection` is Qt's, whose events the filter sees; `screen` the X screen number.
  X11Compositing(xcb_connection_t *connection, int screen);
  ~X11Compositing() override;
  X11Compositing(const X11Compositing &) = delete;
  X11Compositing &operator=(const X11Compositing &) = delete;

  bool isActive() const { return active_; }
  // The X screen of $DISPLAY (":0.1" is screen 1).
  static int displayScreen();

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
  void changed(bool active);

private:
  xcb_connection_t *connection_;
  uint32_t selection_ = 0;
  uint8_t selectionNotify_ = 0; // the XFixes event code; 0 without XFixes
  bool active_ = false;
};
