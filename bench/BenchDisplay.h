// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <sys/types.h>

// A private X server for a benchmark: started with -displayfd, DISPLAY set to it.
// Returns its pid, or -1.
pid_t startXvfb(int width, int height);
// Shows `image` as the root window's background, so every grab sees it.
bool showOnRoot(const QImage &image);
