// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Cursors.h"

#include <QCursor>
#include <optional>

// The application's override cursor: shown over all of its windows, and over the whole
// screen while one of them holds the pointer.
class QtCursors : public Cursors {
public:
  void setArrow() override;
  void setCrosshair() override;
  void setImage(const QImage &image, const QPointF &hotSpot) override;

private:
  void show(const QCursor &cursor, qint64 key);

  bool overriding_ = false;
  std::optional<qint64> current_; // what is shown now: the shape, or the image's cache key
  std::optional<QCursor> imageCursor_;
  qint64 imageKey_ = 0;
};
