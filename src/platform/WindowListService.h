// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Coordinates: global points (origin at the bottom-left of the primary screen, y up).

// One entry of the desktop's window list, as the desktop reports it. Every field may be
// missing; the system code decides which entries are usable.
struct WindowRecord {
  std::optional<int64_t> layer;     // 0 for ordinary application windows
  std::optional<int64_t> ownerPID;  // process that owns the window
  std::optional<double> alpha;      // opacity, 0…1
  std::optional<int64_t> number;    // the window's identifier on this desktop
  std::optional<QRectF> bounds;     // global points
  std::optional<QString> ownerName; // the owning application's name
  std::optional<QString> name;      // the window's title

  bool operator==(const WindowRecord &) const = default;
};

// The windows currently on screen.
class WindowListService {
public:
  virtual ~WindowListService() = default;
  // Front to back (the frontmost first), without the desktop's background and icons.
  // None when the desktop gives no list at all.
  virtual std::optional<std::vector<WindowRecord>> onScreenWindows() const = 0;
  // This process's own id, to leave its windows out.
  virtual int64_t ownProcessID() const = 0;
};
