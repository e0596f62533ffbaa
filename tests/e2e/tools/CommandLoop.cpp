// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLoop.h"

#include <wayland-client.h>

#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

// Runs a tool's commands one at a time: names are mapped to handlers here, then run() looks up
// each line's first word and follows the handler with a roundtrip, so a line's requests are
// processed before the next is read. Every fault passes through fail(), whose 1 run() returns. A
// second handler for a name replaces the first.
void CommandLoop::on(const std::string &command, Handler handler) {
  handlers_[command] = std::move(handler);
}

int CommandLoop::run(wl_display *display, const std::string &path) {
  if (wl_display_roundtrip(display) < 0) {
    return fail("the compositor is gone");
  }
  std::cout << "ready" << std::endl;
  while (true) {
    // Opening a named pipe blocks until a writer opens it; getline fails once the last writer
    // closes, and the outer loop opens it again.
    std::ifstream commands(path);
    if (!commands) {
      return fail("cannot open " + path);
    }
    for (std::string line; std::getline(commands, line);) {
      std::istringstream words(line);
      std::string command;
      words >> command;
      std::string mark;
      if (command == "mark") {
        std::getline(words >> std::ws, mark);
      } else if (const auto handler = handlers_.find(command); handler == handlers_.end()) {
        return fail("cannot read the command " + line);
      } else if (const Fault fault = handler->second(words, line)) {
        return fail(*fault);
      }
      if (wl_display_roundtrip(display) < 0) {
        return fail("the compositor is gone");
      }
      if (command == "mark") {
        std::cout << mark << std::endl;
      }
    }
  }
}

int CommandLoop::fail(const std::string &message) const {
  std::cerr << tool_ << ": " << message << std::endl;
  return 1;
}

CommandLoop::Handler CommandLoop::tap(std::function<void(uint32_t code, bool pressed)> key) {
  return [key = std::move(key)](std::istringstream &words, const std::string &line) -> Fault {
    std::vector<uint32_t> codes;
    for (uint32_t code = 0; words >> code;) {
      codes.push_back(code);
    }
    // A stop before the end of the line means a word that is no number; checking first means a bad
    // line presses nothing.
    if (codes.empty() || !words.eof()) {
      return "cannot read the keys of " + line;
    }
    for (const uint32_t code : codes) {
      key(code, true);
    }
    // For "29 46", 46 goes up before 29, so a leading modifier is held throughout.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
      key(*code, false);
    }
    return std::nullopt;
  };
}
