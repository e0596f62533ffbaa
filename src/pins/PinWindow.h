// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pins/PinPlan.h"

#include <QImage>
#include <QWidget>

class Clipboard;
class Surfaces;

// One picture pinned above the windows: dragged to move, the wheel zooms it, Ctrl+wheel
// makes it translucent, Ctrl+C copies it, Escape or a double click closes it. It deletes
// itself when closed.
class PinWindow : public QWidget {
  Q_OBJECT

public:
  struct Services {
    Surfaces &surfaces;
    Clipboard &clipboard;
  };

  // `plan` says where, in global points, and how large the picture shows.
  PinWindow(Services services, const QImage &picture, const PinPlan &plan);

  const PinPlan &plan() const { return plan_; }
  const QImage &picture() const { return picture_; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void applyFrame();

  Services services_;
  QImage picture_;
  // The picture at the device pixels it shows at, where that is not its own size.
  QImage scaled_;
  PinPlan plan_;
  // What the wheel turned short of a whole notch, this way.
  int wheelRest_ = 0;
};
