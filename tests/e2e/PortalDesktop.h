#pragma once

#include "SwaySession.h"

#include <string>
#include <vector>

// The real org.freedesktop.portal.Screenshot of a headless sway: xdg-desktop-portal with its
// wlr backend (which writes through grim) and the gtk one (its Access backend), pipewire,
// on a private session bus of `session`.
class PortalDesktop {
public:
  explicit PortalDesktop(SwaySession &session)
      : session_(session), address_("unix:path=" + session.runtimeDir() + "/portal-bus") {}

  // Starts the bus and the portal's programs; fails the test when they do not come up.
  void start();
  // What the desktop stores as the user's answer for programs outside a sandbox.
  void storeAnswer(const std::string &answer) const;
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
