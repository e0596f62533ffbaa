// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Taking all keyboard and pointer input for the application while a full-screen
// overlay is up, so that no other application sees a key or a click meanwhile.
class InputGrab {
public:
  virtual ~InputGrab() = default;
  // Brings the application forward and makes `window` (shown already) the key window;
  // keyboard and pointer input go to the application until release(). Returns false
  // when the desktop refused a part of it (another client holds a grab).
  virtual bool take(QWidget &window) = 0;
  // Gives keyboard and pointer back. Harmless when nothing is held.
  virtual void release() = 0;
};
