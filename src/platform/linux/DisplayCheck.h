// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// Whether the display this process was given can be reached, asked before Qt starts: Qt
// aborts the process (and dumps core) when it finds none. Answers the one line that says
// what is missing and how to fix it, or nothing when a Wayland or an X display answers.
std::optional<QString> unreachableDisplay();
