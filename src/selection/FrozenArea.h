// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRectF>

// The pixels of an area cut from the picture a screen showed when the selection began.
namespace FrozenArea {
// `rect` and `frame` in global points (y up), `rect` within `frame`; `picture` shows the
// whole frame at device resolution, which gives the scale. The cut is as many pixels each
// way as the area's size times the scale, cut down to whole pixels (what the size label
// shows), and has the picture's device pixel ratio; null when the picture is.
QImage cut(const QImage &picture, const QRectF &rect, const QRectF &frame);
} // namespace FrozenArea
