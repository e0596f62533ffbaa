// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EditorDesk.h"
#include "SwaySession.h"

// The editor's desk on a headless sway with one 1280 × 800 output: the pointer a virtual
// device, the keys wtype's virtual keyboard (one kept for the whole test, so that programs
// see a keyboard from their start, as on a real desktop).
class SwayEditorDesk : public EditorDesk {
public:
  SwayEditorDesk();

  std::string file(const std::string &name) const override { return session_.file(name); }
  ChildProcess &start(const std::vector<std::string> &argv) override { return session_.start(argv); }
  CommandResult run(const std::vector<std::string> &argv) const override { return session_.run(argv); }
  QImage screen() override { return session_.grim(SwaySession::outputName(0)); }
  bool moveTo(QPoint at) override;
  bool press() override;
  bool release() override;
  bool key(const std::string &combo) override;
  bool type(const std::string &text) override;
  std::optional<std::string> pasted(const std::string &type) override;
  bool copyText(const std::string &text) override;

private:
  bool pointer(const std::string &command);

  SwaySession session_;
};
