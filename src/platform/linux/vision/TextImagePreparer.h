// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <vector>

// Turns a screen image into what Tesseract reads best: grayscale, dark text on a white
// background, and letters tall enough for its line recognizer. Screens mix light and dark
// areas (a selected row, a dark sidebar, a blue button), so each flat area's text is measured
// against that area's own colour; and screens show text at 11-16 px, far below the height
// Tesseract was trained on, so small text is scaled up.
class TextImagePreparer {
public:
  struct Prepared {
    QImage image;          // Format_Grayscale8; null when there is no ink at all
    double scale = 1.0;    // prepared pixels per source pixel
    bool inverted = false; // the image's main background was dark
  };

  // The height, in prepared pixels, that a typical line of text (its ink) is scaled to.
  static constexpr int targetLineHeight = 24;
  static constexpr double maxScale = 4.0;
  // Large areas are scaled less, so a whole screen stays within this many pixels.
  static constexpr double maxPreparedPixels = 16e6;
  // Gray levels apart from the background at which a pixel counts as ink.
  static constexpr int inkContrast = 48;

  static Prepared prepare(const QImage &source);

  // The most common gray level: the background of a screen area.
  static int backgroundLevel(const QImage &gray);
  // The median height of the runs of rows that hold ink, 0 when no row does.
  static int typicalLineHeight(const QImage &gray, int background);

  // A flat area of one colour large enough to hold text: its bounding box and gray level.
  struct Panel {
    QRect box;
    int level = 0;
    qsizetype area = 0;
  };
  // The flat areas whose level differs from `background` by at least inkContrast.
  static std::vector<Panel> panels(const QImage &gray, int background);
  static constexpr int minPanelArea = 1000;
  static constexpr int minPanelSide = 14;
  // Every pixel becomes its distance from the background of the area it lies in, stretched
  // so the strongest ink of each area is black and the background white.
  static QImage darkInkOnWhite(const QImage &gray, int background, const std::vector<Panel> &panels);
};
