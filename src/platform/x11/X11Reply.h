// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <memory>

// An XCB reply, freed when it goes.
template <class T> using X11Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> X11Reply<T> x11Reply(T *raw) {
  return X11Reply<T>(raw, &std::free);
}
