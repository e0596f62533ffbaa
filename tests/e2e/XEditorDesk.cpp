// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XEditorDesk.h"

namespace {

XSession::Options withWindowManager() {
  XSession::Options options;
  options.windowManager = true;
  return options;
}

} // namespace

XEditorDesk::XEditorDesk() : session_(withWindowManager()) {}
