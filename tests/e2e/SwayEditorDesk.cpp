// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SwayEditorDesk.h"

#include <gtest/gtest.h>

namespace {

// Turns an editor test's gestures into input for one sway session. The constructor brings up sway,
// then the pointer, then a long-lived wtype, and leaves the pointer mid-screen at 640, 400. Mouse
// calls go through pointer() to the session's device, while keys and the clipboard each run a
// short command whose exit decides the result.
constexpr int outputWidth = 1280;
constexpr int outputHeight = 800;

SwaySession::Options oneOutput() {
  SwaySession::Options options;
  options.outputs = {{outputWidth, outputHeight, 0, 0, 1, {}}};
  return options;
}

} // namespace

SwayEditorDesk::SwayEditorDesk() : session_(oneOutput()) {
  session_.startPointer(outputWidth, outputHeight);
  // wtype only sleeps here, 3600000 ms or one hour, which keeps its keyboard present while each
  // key() runs a wtype of its own.
  session_.start({"wtype", "-s", "3600000"});
  session_.pointer({SwaySession::move(QPoint(outputWidth / 2, outputHeight / 2))});
}

bool SwayEditorDesk::pointer(const std::string &command) {
  session_.pointer({command});
  // The session reports through gtest, not a return value, so an earlier fatal failure in the same
  // test also gives false.
  return !::testing::Test::HasFatalFailure();
}

bool SwayEditorDesk::moveTo(QPoint at) {
  return pointer(SwaySession::move(at));
}

bool SwayEditorDesk::press() {
  return pointer("press left");
}

bool SwayEditorDesk::release() {
  return pointer("release left");
}

bool SwayEditorDesk::key(const std::string &combo) {
  // "ctrl+shift+s": every word before the last is a modifier, held around the key.
  std::vector<std::string> words;
  for (size_t start = 0;;) {
    const size_t plus = combo.find('+', start);
    words.push_back(combo.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    if (plus == std::string::npos) {
      break;
    }
    start = plus + 1;
  }
  std::vector<std::string> argv{"wtype"};
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    argv.insert(argv.end(), {"-M", words[i]});
  }
  argv.insert(argv.end(), {"-k", words.back()});
  // Released in reverse: with three words i visits 1, then 0, so shift goes up before ctrl.
  for (size_t i = words.size() - 1; i-- > 0;) {
    argv.insert(argv.end(), {"-m", words[i]});
  }
  return session_.run(argv).ok();
}

bool SwayEditorDesk::type(const std::string &text) {
  return session_.run({"wtype", text}).ok();
}

std::optional<std::string> SwayEditorDesk::pasted(const std::string &type) {
  CommandResult read = session_.run({"wl-paste", "--no-newline", "--type", type});
  if (!read.ok()) {
    return std::nullopt;
  }
  return std::move(read.out);
}

bool SwayEditorDesk::copyText(const std::string &text) {
  // wl-copy stays behind to serve its text: its output must not hold the test's pipes.
  return session_.run({"sh", "-c", "wl-copy \"$1\" >/dev/null 2>&1", "sh", text}).ok();
}
