// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SwaySession.h"

#include <string>
#include <vector>

// The org.freedesktop.portal.Screenshot of a headless sway on a private session bus of
// `session`: the real one (xdg-desktop-portal with its wlr backend, which writes through
// grim, and the gtk one, its Access backend, and pipewire), or a python3-dbusmock stand-in
// for answers the real one does not give.
class PortalDesktop {
public:
  explicit PortalDesktop(SwaySession &session)
      : session_(session), address_("unix:path=" + session.runtimeDir() + "/portal-bus") {}

  // Starts the bus; fails the test when it does not come up.
  void startBus();
  // Starts the bus and the real portal's programs; fails the test when they do not come up.
  void start();
  // On the bus: the stand-in (tests/e2e/standins/portal_screenshot.py), answering every
  // request with `response` (0, 1 or 2) and the picture at `uri`; false when it does not
  // come up. Stopping it forgets its calls.
  // `replyAfter`: seconds the call's reply waits, as the user takes to answer the dialog.
  bool startStandIn(int response, const std::string &uri, int replyAfter = 0);
  void stopStandIn();
  // The lines of the stand-in's log that hold `kind`: its calls ("options"), its answers.
  std::vector<std::string> standInLog(const std::string &kind) const;
  // What the desktop stores as the user's answer for programs outside a sandbox; none:
  // the user was never asked.
  void storeAnswer(const std::string &answer) const;
  void forgetAnswer() const;
  // Counts the Screenshot calls made to the portal from now on (see screenshotCalls).
  void countCalls();
  size_t screenshotCalls() const;

  // `argv` run with the private bus as the session bus.
  std::vector<std::string> onBus(std::vector<std::string> argv) const;
  bool hasOwner(const std::string &name) const;
  const std::string &address() const { return address_; }
  ChildProcess &portal() { return *portal_; }

private:
  SwaySession &session_;
  std::string address_;
  ChildProcess *portal_ = nullptr;
  ChildProcess *monitor_ = nullptr;
};
