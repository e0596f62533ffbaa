// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

struct wl_display;

// Waits until the compositor has handled every request sent so far, dispatching the
// events that come meanwhile; false when the deadline passes first or the connection breaks.
bool boundedRoundtrip(wl_display *display, std::chrono::steady_clock::time_point deadline);
