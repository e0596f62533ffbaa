// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPoint>
#include <xcb/xcb.h>

// The pointer as the server draws it now (XFixes), painted into a picture of the root
// whose top-left pixel lies at `origin`. Nothing where the server cannot tell.
void drawPointerSprite(xcb_connection_t *connection, QImage &image, const QPoint &origin);
