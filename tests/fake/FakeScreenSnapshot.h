// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenSnapshot.h"

#include <QApplication>
#include <QWidget>
#include <functional>
#include <vector>

// Pictures in one colour, at the frame's size; records which frames were taken.
class FakeScreenSnapshot : public ScreenSnapshot {
public:
  bool composites() const override { return compositing; }
  bool selectsFromPicture() const override { return fromPicture; }
  QImage take(const QRectF &globalFrame) override {
    taken.push_back(globalFrame);
    int visible = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
      visible += widget->isVisible() ? 1 : 0;
    }
    visibleWindowsWhenTaken.push_back(visible);
    if (picture) {
      return picture(globalFrame);
    }
    QImage image(globalFrame.size().toSize(), QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }

  void prepare() override { ++prepared; }

  bool compositing = true;
  int prepared = 0;
  bool fromPicture = false;
  // When set, the picture of a frame instead of one colour.
  std::function<QImage(const QRectF &)> picture;
  QColor colour = QColor(200, 120, 40);
  std::vector<QRectF> taken;
  std::vector<int> visibleWindowsWhenTaken;
};
