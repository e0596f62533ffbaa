// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/WindowInfo.h"

#include "platform/ScreenInfo.h"
#include "platform/WindowListService.h"

#include <limits>

namespace {
// Smaller windows are never offered: they are tool tips, handles and the like.
constexpr double minimumWidth = 40;
constexpr double minimumHeight = 30;
// At or below this opacity a window counts as invisible.
constexpr double invisibleAlpha = 0.01;
} // namespace

std::vector<WindowInfo> WindowInfo::onScreen(const WindowListService &windowList) {
  return fromRecords(windowList.onScreenWindows(), windowList.ownProcessID());
}

std::vector<WindowInfo> WindowInfo::fromRecords(const std::optional<std::vector<WindowRecord>> &records,
                                                int64_t ownPID) {
  std::vector<WindowInfo> list;
  if (!records) {
    return list;
  }
  for (const WindowRecord &record : *records) {
    if (auto info = fromRecord(record, ownPID)) {
      list.push_back(std::move(*info));
    }
  }
  return list;
}

std::optional<WindowInfo> WindowInfo::fromRecord(const WindowRecord &record, int64_t ownPID) {
  if (!record.layer || *record.layer != 0) {
    return std::nullopt;
  }
  // A window whose process is not known is still a candidate; only this application's own are not.
  if (record.ownerPID && (*record.ownerPID < std::numeric_limits<int32_t>::min() ||
                          *record.ownerPID > std::numeric_limits<int32_t>::max() || *record.ownerPID == ownPID)) {
    return std::nullopt;
  }
  if (record.alpha && *record.alpha <= invisibleAlpha) {
    return std::nullopt;
  }
  if (!record.number || *record.number < 0 || *record.number > std::numeric_limits<uint32_t>::max()) {
    return std::nullopt;
  }
  if (!record.bounds) {
    return std::nullopt;
  }
  const QRectF bounds = *record.bounds;
  if (!(bounds.width() >= minimumWidth && bounds.height() >= minimumHeight)) {
    return std::nullopt;
  }
  WindowInfo info;
  info.id = static_cast<uint32_t>(*record.number);
  info.pid = static_cast<int32_t>(record.ownerPID.value_or(0));
  info.owner = record.ownerName.value_or(QString());
  info.title = record.name.value_or(QString());
  info.frame = bounds;
  return info;
}

const WindowInfo *WindowInfo::hitTest(const std::vector<WindowInfo> &list, const QPointF &point) {
  for (const WindowInfo &info : list) {
    if (rectContainsPoint(info.frame, point)) {
      return &info;
    }
  }
  return nullptr;
}
