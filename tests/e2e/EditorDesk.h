// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"

#include <QImage>
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

// A private desktop for the editor's end-to-end tests, the same steps on each kind: an X
// server with a window manager, or a headless Wayland compositor with a virtual pointer
// and keyboard. Coordinates are the layout's pixels (scale 1), origin top-left, y down.
// Every input step returns once the desktop has taken it; false when it failed.
class EditorDesk {
public:
  virtual ~EditorDesk() = default;

  // A path in the desk's folder that its programs may read and write.
  virtual std::string file(const std::string &name) const = 0;
  virtual ChildProcess &start(const std::vector<std::string> &argv) = 0;
  virtual CommandResult run(const std::vector<std::string> &argv) const = 0;
  // What the screen shows now; null when it cannot be read.
  virtual QImage screen() = 0;

  virtual bool moveTo(QPoint at) = 0;
  virtual bool press() = 0; // the left button
  virtual bool release() = 0;
  // A key with modifiers in xdotool's words: "r", "ctrl+s", "Escape".
  virtual bool key(const std::string &combo) = 0;
  virtual bool type(const std::string &text) = 0;

  // What the clipboard holds as `type`; none when it offers no such type.
  virtual std::optional<std::string> pasted(const std::string &type) = 0;
  // Another program copies `text`, as a user would there.
  virtual bool copyText(const std::string &text) = 0;

  bool click(QPoint at) { return moveTo(at) && press() && release(); }
  bool drag(QPoint from, QPoint to) {
    return moveTo(from) && press() && moveTo((from + to) / 2) && moveTo(to) && release();
  }
};
