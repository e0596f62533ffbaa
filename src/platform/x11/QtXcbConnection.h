// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct xcb_connection_t;

// The X connection Qt's xcb platform uses; null on any other platform.
xcb_connection_t *qtXcbConnection();
