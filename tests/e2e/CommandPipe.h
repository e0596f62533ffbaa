// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

class ChildProcess;
class TestSession;

// A tool of the tests that takes commands on a named pipe in the session's folder, one a
// line, and prints TEXT once it has handled all before a line "mark TEXT" (tools/
// virtual_pointer, virtual_keyboard, fake_input, gnome_remote.py). It runs as one of the
// session's programs, with the pipe's path after its own arguments.
class CommandPipe {
public:
  // Throws std::runtime_error when the pipe cannot be made or the tool does not say
  // "ready"; `notReady` begins that message.
  CommandPipe(TestSession &session, const std::string &name, std::vector<std::string> argv,
              const std::string &notReady);
  CommandPipe(const CommandPipe &) = delete;
  CommandPipe &operator=(const CommandPipe &) = delete;

  // Sends `commands`, lines each ending in "\n", and returns once the tool has handled them.
  void send(const std::string &commands);

private:
  std::string path_;
  ChildProcess *tool_ = nullptr;
  int marks_ = 0;
};
