// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/WindowListService.h"

// A window list a test writes, front to back.
class FakeWindowList : public WindowListService {
public:
  std::optional<std::vector<WindowRecord>> onScreenWindows() const override {
    ++queries;
    return records;
  }
  int64_t ownProcessID() const override { return ownPID; }

  std::optional<std::vector<WindowRecord>> records = std::vector<WindowRecord>{};
  int64_t ownPID = 4242;
  mutable int queries = 0;

  // An ordinary window of another process, with bounds in global points.
  static WindowRecord window(int64_t number, const QRectF &bounds, QString owner = QStringLiteral("App"),
                             QString title = QString(), int64_t pid = 100) {
    WindowRecord record;
    record.layer = 0;
    record.ownerPID = pid;
    record.alpha = 1.0;
    record.number = number;
    record.bounds = bounds;
    record.ownerName = std::move(owner);
    record.name = std::move(title);
    return record;
  }
};
