// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XEditorDesk.h"

#include <algorithm>

namespace {

// Serves the desk's clipboard calls from a session that also runs a window manager. Both calls
// read the clipboard's target list first or last to decide, so a type that is not offered gives
// nullopt and a failed offer gives false.
XSession::Options withWindowManager() {
  XSession::Options options;
  options.windowManager = true;
  return options;
}

} // namespace

XEditorDesk::XEditorDesk() : session_(withWindowManager()) {}

std::optional<std::string> XEditorDesk::pasted(const std::string &type) {
  const std::vector<std::string> targets = session_.clipboardTargets();
  if (std::find(targets.begin(), targets.end(), type) == targets.end()) {
    return std::nullopt;
  }
  return session_.clipboardBytes(type);
}

bool XEditorDesk::copyText(const std::string &text) {
  session_.offerClipboard(text, "text/plain");
  const std::vector<std::string> targets = session_.clipboardTargets();
  return std::find(targets.begin(), targets.end(), "text/plain") != targets.end();
}
