// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Modifier keys as the system code speaks of them. The values are the event
// modifier flags the stored shortcuts were defined against; each adapter maps its
// toolkit's modifiers onto them at its edge.
namespace ModifierFlags {
inline constexpr uint64_t capsLock = 1ULL << 16;
inline constexpr uint64_t shift = 1ULL << 17;
inline constexpr uint64_t control = 1ULL << 18;
inline constexpr uint64_t option = 1ULL << 19;  // Alt
inline constexpr uint64_t command = 1ULL << 20; // Super
} // namespace ModifierFlags
