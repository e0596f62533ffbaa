#pragma once

#include "platform/qt/QtPointer.h"

// The pointer on a Wayland session, where a client learns its position only over its own
// surfaces. On sway the focused output follows the pointer, so the middle of that output
// stands for the pointer's place while no selection of this application shows; Hyprland
// tells the place itself. Over the selection, Qt knows the place.
class WaylandPointer : public QtPointer {
public:
  QPointF location() const override;
};
