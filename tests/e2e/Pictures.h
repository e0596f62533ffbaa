// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <string>

// Pictures for pixel-exact checks of captures.

// Every pixel its own colour, so a shifted or scaled capture cannot match.
QImage noise(int width, int height, quint32 seed);
// An image file as 32-bit RGB, null when it cannot be read.
QImage loaded(const std::string &path);
// The number of pixels that differ between two pictures; -1 when their sizes differ.
int differences(const QImage &a, const QImage &b);
// The part of `picture` that is not the plain colour `background`: its bounding box, empty
// when every pixel is the background. Anti-aliasing and faint shadows count as background.
QRect drawnOver(const QImage &picture, const QColor &background);
