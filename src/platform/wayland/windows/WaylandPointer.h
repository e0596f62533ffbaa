// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"
#include "platform/qt/QtPointer.h"

#include <QRectF>
#include <optional>

// The pointer on a Wayland session, where a client learns its position only over its own
// surfaces. Over the selection Qt knows the place. Elsewhere the compositor may say: on
// sway the focused output follows the pointer, so its middle stands for the pointer's
// place; Hyprland tells the place itself. Where none says, the last place seen over the
// selection stands for it, else the middle of the primary screen.
class WaylandPointer : public QtPointer {
public:
  explicit WaylandPointer(DesktopSession::PointerPlace compositor) : compositor_(compositor) {}
  QPointF location() const override;

  // The choice, in toolkit coordinates: `overSelection` is Qt's place while the selection
  // shows, `compositorPlace` the compositor's answer.
  static QPointF place(const std::optional<QPointF> &overSelection, const std::optional<QPointF> &compositorPlace,
                       const std::optional<QPointF> &lastOverSelection, const QRectF &primary);

private:
  DesktopSession::PointerPlace compositor_;
  mutable std::optional<QPointF> lastOverSelection_;
};
