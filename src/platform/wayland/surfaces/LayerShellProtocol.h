// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The generated layer-shell client code names a parameter `namespace`, a C++ keyword.
#define namespace namespace_ // NOLINT(cppcoreguidelines-macro-usage)
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
