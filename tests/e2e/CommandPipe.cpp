// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandPipe.h"

#include "TestSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

// Makes the fifo first, because the tool gets its path as the last argument and must find it
// there. Each batch of commands then ends in its own numbered mark, so an earlier reply cannot
// pass for this one.
CommandPipe::CommandPipe(TestSession &session, const std::string &name, std::vector<std::string> argv,
                         const std::string &notReady)
    : path_(session.file(name)) {
  if (mkfifo(path_.c_str(), 0600) != 0) {
    throw std::runtime_error("cannot make the pipe " + path_);
  }
  session.handOver(path_);
  argv.push_back(path_);
  tool_ = &session.start(argv);
  if (!tool_->waitForOutput("ready")) {
    throw std::runtime_error(notReady + ": " + tool_->stderrText());
  }
}

void CommandPipe::send(const std::string &commands) {
  const std::string mark = "handled " + std::to_string(++marks_);
  {
    // Closing the stream at the end of this scope flushes the commands, so the wait must stay
    // outside it.
    std::ofstream fifo(path_);
    fifo << commands << "mark " << mark << "\n";
  }
  ASSERT_TRUE(tool_->waitForOutput(mark + "\n")) << tool_->stderrText();
}
