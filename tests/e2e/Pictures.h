// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <string>

// Pictures for pixel-exact checks of captures.

// Every pixel its own colour, so a shifted or scaled capture cannot match.
QImage noise(int width, int height, quint32 seed);
// An image file as 32-bit RGB, null when it cannot be read.
QImage loaded(const std::string &path);
// The number of pixels that differ between two pictures; -1 when their sizes differ.
int differences(const QImage &a, const QImage &b);
