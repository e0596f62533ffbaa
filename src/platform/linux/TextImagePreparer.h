#pragma once

#include <QImage>

// Turns a screen image into what Tesseract reads best: grayscale, dark text on a light
// background, and letters tall enough for its line recognizer. Screens show text at 11-16 px,
// far below the height Tesseract was trained on, so small text is scaled up.
class TextImagePreparer {
public:
  struct Prepared {
    QImage image;       // Format_Grayscale8; null when there is no ink at all
    double scale = 1.0; // prepared pixels per source pixel
    bool inverted = false;
  };

  // The height, in prepared pixels, that a typical line of text is scaled to.
  static constexpr int targetLineHeight = 24;
  static constexpr double maxScale = 4.0;
  // Gray levels apart from the background at which a pixel counts as ink.
  static constexpr int inkContrast = 48;

  static Prepared prepare(const QImage &source);

  // The most common gray level: the background of a screen area.
  static int backgroundLevel(const QImage &gray);
  // The median height of the runs of rows that hold ink, 0 when no row does.
  static int typicalLineHeight(const QImage &gray, int background);
};
