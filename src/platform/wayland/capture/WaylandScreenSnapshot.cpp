// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/WaylandScreenSnapshot.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/wayland/capture/ScreencopyLink.h"

// Takes pictures of the screen, without the cursor, by blocking requests over the shared link's
// connection. prepare copies each output in full and drops the pictures, so that a later take
// finds buffers already in use. take turns a global frame into logical coordinates and reads it
// from the one output that holds it.
WaylandScreenSnapshot::WaylandScreenSnapshot(std::shared_ptr<ScreencopyLink> link) : link_(std::move(link)) {}

void WaylandScreenSnapshot::prepare() {
  auto connection = link_->connection();
  // Without a connection there is nothing to warm up; the reason is left for take to report.
  if (Screencopy *const *screencopy = std::get_if<Screencopy *>(&connection)) {
    for (const Screencopy::Output &output : (*screencopy)->outputs()) {
      (*screencopy)
          ->capture(output.name, QRect(QPoint(0, 0), output.logical.size()), false, ScreencopyLink::requestTimeout);
    }
  }
}

QImage WaylandScreenSnapshot::take(const QRectF &globalFrame) {
  const QRect logical = GlobalSpace::current().fromGlobal(globalFrame).toAlignedRect();
  auto connection = link_->connection();
  if (const auto *problem = std::get_if<QString>(&connection)) {
    return none(*problem);
  }
  Screencopy *screencopy = std::get<Screencopy *>(connection);
  for (const Screencopy::Output &output : screencopy->outputs()) {
    // The whole frame must lie in one output: one that crosses two matches neither and ends in the
    // null image below.
    if (!output.logical.contains(logical)) {
      continue;
    }
    // Screencopy counts from the output's own corner: (2000, 50) on an output at (1920, 0) becomes
    // (80, 50).
    Screencopy::Result copied = screencopy->capture(output.name, logical.translated(-output.logical.topLeft()), false,
                                                    ScreencopyLink::requestTimeout);
    if (const auto *problem = std::get_if<QString>(&copied)) {
      return none(*problem);
    }
    return atOutputScale(std::get<QImage>(std::move(copied)), logical);
  }
  return {};
}
