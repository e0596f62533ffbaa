// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

// Renders widgets offscreen and keeps the pictures as test artifacts.
namespace WindowRender {

// Lays the widget out as it would be on screen.
inline void settle(QWidget &widget) {
  widget.show();
  // A size change travels up one parent per round of posted layout requests.
  for (int round = 0; round < 8; ++round) {
    QApplication::processEvents();
  }
}

// Makes the widget's window the active one, as a click into it would: keys go there.
inline bool activate(QWidget &widget) {
  widget.activateWindow();
  return QTest::qWaitForWindowActive(&widget);
}

// The widget painted at a scale factor, onto its window background.
inline QImage render(QWidget &widget, qreal scale = 1.0) {
  settle(widget);
  QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(widget.palette().color(QPalette::Window));
  widget.render(&image);
  return image;
}

inline QString save(const QImage &image, const QString &name) {
  const QString folder = QStringLiteral(VISTEL_TEST_ARTIFACTS);
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  image.save(path);
  return path;
}

// Where `child` sits inside `ancestor`, in the ancestor's coordinates.
inline QRect frameIn(const QWidget &child, const QWidget &ancestor) {
  return QRect(child.mapTo(&ancestor, QPoint(0, 0)), child.size());
}

} // namespace WindowRender
