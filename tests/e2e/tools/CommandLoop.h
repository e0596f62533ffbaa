// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

struct wl_display;

// The command pipe of the tests' input tools: lines from a named pipe (opened again after
// each writer), each handed by its first word to that command's handler, which reads the
// rest. After each command the tool waits until the compositor has handled it; "mark TEXT"
// prints TEXT on stdout once the compositor has handled all before. The first fault ends
// the tool: one line on stderr under its name, exit code 1.
class CommandLoop {
public:
  // What went wrong with a command; nothing when it did its work.
  using Fault = std::optional<std::string>;
  // Does a command's work with the rest of its line (`words`); `line` is the whole line.
  using Handler = std::function<Fault(std::istringstream &words, const std::string &line)>;

  explicit CommandLoop(std::string tool) : tool_(std::move(tool)) {}

  void on(const std::string &command, Handler handler);
  // Prints "ready" once the compositor has handled the tool's set-up, then handles the
  // commands from the pipe at `path` until a fault; the tool's exit code.
  int run(wl_display *display, const std::string &path);
  // Says `message` on stderr under the tool's name; the exit code of a fault.
  int fail(const std::string &message) const;

  // "tap CODE...": presses the evdev key codes in order with `key`, then releases them in reverse.
  static Handler tap(std::function<void(uint32_t code, bool pressed)> key);

private:
  std::string tool_;
  std::map<std::string, Handler> handlers_;
};
