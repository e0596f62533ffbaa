#pragma once

#include "platform/ScreenSnapshot.h"

#include <QApplication>
#include <QWidget>
#include <vector>

// Pictures in one colour, at the frame's size; records which frames were taken.
class FakeScreenSnapshot : public ScreenSnapshot {
public:
  bool composites() const override { return compositing; }
  QImage take(const QRectF &globalFrame) override {
    taken.push_back(globalFrame);
    int visible = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
      visible += widget->isVisible() ? 1 : 0;
    }
    visibleWindowsWhenTaken.push_back(visible);
    QImage image(globalFrame.size().toSize(), QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }

  bool compositing = true;
  QColor colour = QColor(200, 120, 40);
  std::vector<QRectF> taken;
  std::vector<int> visibleWindowsWhenTaken;
};
