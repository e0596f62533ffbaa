// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QTransform>

// How the picture is turned, mirrored and framed before the marks lie on it: quarter turns,
// a mirror, a margin of a colour around it and a soft shadow around the picture. The marks
// are in the framed picture's pixels; the original pixels stay as they were taken.
struct PictureFrame {
  int turns = 0;         // quarter turns clockwise, 0 to 3
  bool mirrored = false; // left and right swapped, before the turns
  int margin = 0;        // pixels of `marginColor` on each side
  QColor marginColor = Qt::white;
  bool shadow = false; // a shadow around the picture, in room of its own

  static constexpr int shadowRoom = 24;
  static constexpr int largestMargin = 2000;

  bool operator==(const PictureFrame &) const = default;
  bool isPlain() const { return turns == 0 && !mirrored && margin == 0 && !shadow; }

  // Each one step further, as the editor's commands turn and flip what is shown.
  PictureFrame turnedRight() const;
  PictureFrame turnedLeft() const;
  PictureFrame flippedHorizontally() const;
  PictureFrame flippedVertically() const;

  // The room around the picture on each side.
  int border() const { return margin + (shadow ? shadowRoom : 0); }
  QSize sizeFor(QSize original) const;
  // Where a point of the original picture lies on the framed one.
  QTransform transformFor(QSize original) const;
  // The framed picture; the original itself, shared, when the frame is plain.
  QImage apply(const QImage &original) const;
};
