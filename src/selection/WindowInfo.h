// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class WindowListService;
struct WindowRecord;

// One window another application shows on screen: a candidate of a window capture.
struct WindowInfo {
  uint32_t id = 0; // the desktop's window number; two records are the same window when equal
  int32_t pid = 0; // owner process, 0 when unknown
  QRectF frame;    // global points, origin at the bottom-left of the primary screen, y up
  QString owner;   // the owning application's name, empty when unknown
  QString title;   // empty when the window has none

  bool operator==(const WindowInfo &) const = default;

  // The ordinary windows of other processes now on screen, front to back: the frontmost
  // first. Empty whenever the desktop gives nothing usable.
  static std::vector<WindowInfo> onScreen(const WindowListService &windowList);
  // The same, from a list the desktop already gave.
  static std::vector<WindowInfo> fromRecords(const std::optional<std::vector<WindowRecord>> &records, int64_t ownPID);
  // One record turned into a candidate, or none when it is not one.
  static std::optional<WindowInfo> fromRecord(const WindowRecord &record, int64_t ownPID);

  // The first window of `list` (front to back) whose frame contains `point`.
  static const WindowInfo *hitTest(const std::vector<WindowInfo> &list, const QPointF &point);
};
