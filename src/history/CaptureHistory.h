// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUrl>
#include <vector>

// The last captures since launch, newest first, in memory only.
class CaptureHistory {
public:
  struct Item {
    QUrl url;         // the capture's image file
    QImage thumbnail; // the menu thumbnail, 28 points high
    QDateTime date;   // when it was added
    QString size;     // pixel size, "2880 × 1800"
  };

  static constexpr int limit = 8;
  static constexpr double thumbnailHeight = 28;

  CaptureHistory() = default;

  // Records a capture whose file `url` was written from `image` at `date`.
  void add(const QUrl &url, const QImage &image, const QDateTime &date);
  // The menu thumbnail of a capture: `height` points high, 18 to 64 points wide
  // (stretched or squeezed to fit), rounded corners and a faint outline. Drawn at
  // `scale` pixels per point.
  static QImage thumbnail(const QImage &image, double height, double scale = 1.0);
  // The width in points of that thumbnail.
  static double thumbnailWidth(const QSize &pixelSize, double height);

  const std::vector<Item> &items() const { return items_; }
  void setItems(std::vector<Item> items) { items_ = std::move(items); }

private:
  std::vector<Item> items_;
};
