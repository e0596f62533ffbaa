// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <vector>

class MainQueue;
class Surfaces;

// The white flash over a captured rectangle: white at 0.55 over what was captured,
// click-through, above everything, fading out by itself in 0.35 s.
class Flash {
public:
  Flash(Surfaces &surfaces, MainQueue &mainQueue);

  static constexpr double whiteAlpha = 0.55;
  static constexpr double fadeSeconds = 0.35;

  // `rect` in global points. `captured`, when given, is what lies under the rectangle:
  // the flash paints it itself, so it fades correctly without a compositing manager too.
  // Returns at once.
  void show(const QRectF &rect, const QImage &captured = QImage());

  // The white's opacity `elapsed` seconds after the flash appeared.
  static double whiteOpacity(double elapsed);

  // The flash windows on screen now.
  std::vector<QWidget *> windows() const;

private:
  Surfaces &surfaces_;
  MainQueue &mainQueue_;
  std::vector<QPointer<QWidget>> windows_;
};
