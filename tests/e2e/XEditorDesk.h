// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EditorDesk.h"
#include "XSession.h"

// The editor's desk on a private Xvfb with openbox; input through XTest.
class XEditorDesk : public EditorDesk {
public:
  // Brings the whole session up before returning, and throws when the X server or the window
  // manager does not start.
  XEditorDesk();

  std::string file(const std::string &name) const override { return session_.directory() + "/" + name; }
  ChildProcess &start(const std::vector<std::string> &argv) override { return session_.start(argv); }
  CommandResult run(const std::vector<std::string> &argv) const override { return session_.run(argv); }
  // Gives a null image when the server sends no usable reply.
  QImage screen() override { return session_.grabRoot(); }
  // Succeeds at once when the pointer is already at that point.
  bool moveTo(QPoint at) override { return session_.mouseMove(at.x(), at.y()); }
  bool press() override { return session_.mouseDown(); }
  bool release() override { return session_.mouseUp(); }
  bool key(const std::string &combo) override { return session_.key(combo); }
  bool type(const std::string &text) override { return session_.type(text); }
  std::optional<std::string> pasted(const std::string &type) override;
  bool copyText(const std::string &text) override;

private:
  // Held by value, so the X server lives as long as the desk and goes down with it.
  XSession session_;
};
