#pragma once

#include "platform/ScreenSnapshot.h"

#include <vector>

// Pictures in one colour, at the frame's size; records which frames were taken.
class FakeScreenSnapshot : public ScreenSnapshot {
public:
  bool composites() const override { return compositing; }
  QImage take(const QRectF &globalFrame) override {
    taken.push_back(globalFrame);
    QImage image(globalFrame.size().toSize(), QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }

  bool compositing = true;
  QColor colour = QColor(200, 120, 40);
  std::vector<QRectF> taken;
};
