// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/WaylandWindowList.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/wayland/windows/CompositorWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>

// Asks the compositor for its windows on each call and turns them into records, keeping their
// front-first order. No answer, or no primary screen, gives none, while an empty vector means that
// the compositor answered with no windows.
std::optional<std::vector<WindowRecord>> WaylandWindowList::onScreenWindows() const {
  const std::optional<std::vector<SwayWindow>> windows = compositorWindows(source_);
  if (!windows || QGuiApplication::primaryScreen() == nullptr) {
    return std::nullopt; // the compositor tells no window geometry
  }
  // Taken once, so all records of one list are converted by the same space.
  const GlobalSpace space = GlobalSpace::current();
  std::vector<WindowRecord> records;
  for (const SwayWindow &window : *windows) {
    WindowRecord record;
    // SwayWindow carries neither layer nor opacity, so each record gets the same fixed values.
    record.layer = 0;
    record.alpha = 1.0;
    record.number = window.id;
    record.ownerPID = window.pid;
    record.bounds = space.toGlobal(QRectF(window.rect));
    record.ownerName = window.appName;
    record.name = window.title;
    records.push_back(record);
  }
  return records;
}

int64_t WaylandWindowList::ownProcessID() const {
  return QCoreApplication::applicationPid();
}
