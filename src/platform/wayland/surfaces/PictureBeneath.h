// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QObject>
#include <memory>

class QWidget;
class ShmBuffer;
class ToolkitConnection;
struct wl_subsurface;
struct wl_surface;
struct wp_viewport;

// A picture of the screen under an overlay window, at the screen's device pixels, shown
// beneath everything the window paints: a subsurface below the window's own surface, its
// buffer the picture at scale 1, its viewport the window's logical size. Qt 6.4 draws a
// window only at a whole scale, which the compositor then resamples to a fractional one;
// this way one picture pixel lies on each screen pixel. Qt makes the window's surface anew
// each time it is shown, so the subsurface is made anew after each show and let go at each
// hide. A child of the window.
class PictureBeneath : public QObject {
  Q_OBJECT

public:
  PictureBeneath(QWidget &window, std::shared_ptr<ToolkitConnection> connection);
  ~PictureBeneath() override;

  // The picture shown from now on, or from the window's next show, until it is hidden;
  // null shows none.
  void setPicture(QImage picture);
  // Whether a subsurface shows the picture now.
  bool shown() const { return subsurface_ != nullptr; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  Q_INVOKABLE void attach();
  void detach();

  QWidget &window_;
  std::shared_ptr<ToolkitConnection> connection_;
  QImage picture_;
  std::unique_ptr<ShmBuffer> buffer_;
  wl_surface *parent_ = nullptr;
  wl_surface *surface_ = nullptr;
  wl_subsurface *subsurface_ = nullptr;
  wp_viewport *viewport_ = nullptr;
};
