// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenInfo.h"

#include <QImage>
#include <QWidget>

class OverlayView;
class SelectionSession;
class Surfaces;

// The borderless window that covers one screen while a selection runs. Its content
// view draws the selection; the window only holds it, over the screen's full frame.
class OverlayWindow : public QWidget {
public:
  // `seeThrough`: the desktop shows the screen through the window's clear parts (a
  // compositing manager runs). Otherwise the window shows a picture of the screen.
  explicit OverlayWindow(bool seeThrough);
  ~OverlayWindow() override;
  OverlayWindow(const OverlayWindow &) = delete;
  OverlayWindow &operator=(const OverlayWindow &) = delete;

  // Readies the window for `session` on `screen`, before it is shown. `backdrop` is the
  // picture of the screen taken before any overlay showed (null when see-through).
  void present(const SelectionSession &session, const ScreenInfo &screen, QImage backdrop, Surfaces &surfaces);
  // Makes the window and its place on `screen` ahead of any session, hidden.
  void prepare(const ScreenInfo &screen, Surfaces &surfaces);
  // Lets go of the session and the picture once the window is hidden.
  void retire();

  OverlayView &view() const { return *view_; }
  const ScreenInfo &screen() const { return screen_; }
  // The window's frame in global points.
  QRectF frame() const { return screen_.frame; }
  bool seeThrough() const { return seeThrough_; }

protected:
  // Activation and focus change nothing on an overlay: no repaint of the whole screen.
  bool event(QEvent *event) override;
  void changeEvent(QEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void place(const ScreenInfo &screen, Surfaces &surfaces);

  ScreenInfo screen_;
  bool seeThrough_;
  bool picturesBeneath_ = false; // the desktop shows the screen's picture beneath the window
  OverlayView *view_;
};
