// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

// A running application as the window manager knows it: its process and the window
// through which it is brought forward.
struct RunningApplication {
  int64_t processIdentifier = 0;
  uint32_t window = 0; // 0: none known

  bool operator==(const RunningApplication &) const = default;
};

// Which application is in front, and bringing one forward again.
class Applications {
public:
  virtual ~Applications() = default;
  // The application whose window is active now; none when no window is.
  virtual std::optional<RunningApplication> frontmostApplication() const = 0;
  // The application running as `processIdentifier`, to be brought forward through
  // `window`; none when that process no longer runs (or, for an unknown process,
  // when the window is gone).
  virtual std::optional<RunningApplication> runningApplication(int64_t processIdentifier, uint32_t window) const = 0;
  // Brings the application's window forward and gives it the keyboard.
  virtual void activate(const RunningApplication &application) = 0;
  virtual int64_t currentProcessIdentifier() const = 0;
};
