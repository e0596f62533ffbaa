// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TestSession.h"
#include "WaitUntil.h"

#include <QImage>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct xcb_connection_t;

// A private desktop for one end-to-end test: an Xvfb server, optionally monitors, openbox,
// a tray host and a D-Bus session, and a temporary HOME with its XDG folders. Programs
// started through it get that environment and have their output captured. Everything it
// started is ended by pid when it goes away, the X server last. The folder is removed
// when the test passed and kept (its path printed with the programs' output) when it
// failed.
//
// Coordinates here are X11's: pixels, origin at the top-left of the root window, y down.
class XSession : public TestSession {
public:
  struct Monitor {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
  };

  struct Options {
    int width = 1280;
    int height = 800;
    // Empty: the whole root is one monitor.
    std::vector<Monitor> monitors;
    bool windowManager = false; // openbox
    bool tray = false;          // trayer, a system tray host
    bool dbus = false;          // a private session bus
    bool compositor = false;    // picom, a compositing manager
    // Xft.dpi for the programs started here: 192 makes Qt scale by 2. 0 leaves it unset.
    int dpi = 0;
    // Vistel has run here before, so it opens no welcome window.
    bool launchedBefore = true;
  };

  // X modifier masks, for grabKey().
  enum Modifier : uint16_t { Shift = 1, Lock = 2, Control = 4, Mod1 = 8, Mod2 = 16, Mod4 = 64 };

  // Throws std::runtime_error when a part of the desktop does not come up.
  explicit XSession(const Options &options);
  XSession();
  ~XSession();
  XSession(const XSession &) = delete;
  XSession &operator=(const XSession &) = delete;

  const std::string &display() const { return display_; }

  // Starts a program as a service manager would, listening on $NOTIFY_SOCKET for the
  // "READY=1" it sends once start-up is over (vistel does).
  ChildProcess &startService(const std::vector<std::string> &argv,
                             const std::vector<std::string> &extraEnvironment = {});
  // Polls until a program started with startService() said it is ready; false at the
  // deadline or when it ended first.
  bool waitUntilReady(ChildProcess &process, std::chrono::milliseconds timeout = std::chrono::seconds(20));

  // Input through XTest (xdotool). Keys use xdotool's names: "ctrl+shift+4", "Escape".
  bool key(const std::string &combo) const;
  bool keyDown(const std::string &combo) const;
  bool keyUp(const std::string &combo) const;
  bool type(const std::string &text) const;
  bool mouseMove(int x, int y) const;
  bool mouseDown(int button = 1) const;
  bool mouseUp(int button = 1) const;
  bool click(int button = 1) const;
  // Ids of the windows whose name matches the regular expression (xdotool search).
  std::vector<std::string> findWindows(const std::string &namePattern) const;

  // The clipboard (xclip): the offered targets, and the bytes of one target.
  std::vector<std::string> clipboardTargets() const;
  std::optional<std::string> clipboardBytes(const std::string &target) const;
  // Puts bytes on the clipboard, served by an xclip process that lives until the
  // clipboard changes hands or the session ends.
  ChildProcess &offerClipboard(const std::string &bytes, const std::string &target);

  // Pixels of the root window as the X server has them (RGB32).
  QImage grabRoot();
  QImage grab(int x, int y, int width, int height);

  // A passive grab of the key of `keysym` (X11/keysym.h) with exactly `modifiers`, held
  // by the session's own X connection as any other program would. False when another
  // client holds it (BadAccess).
  bool grabKey(uint32_t keysym, uint16_t modifiers);
  void ungrabKey(uint32_t keysym, uint16_t modifiers);
  // Whether another client holds that combination.
  bool keyHeldElsewhere(uint32_t keysym, uint16_t modifiers);
  // Starts a tray host (trayer) and waits until it owns the tray selection; throws
  // std::runtime_error when it does not come up. Options::tray starts one at the outset.
  ChildProcess &startTray();
  // Whether some client owns the selection, e.g. "_NET_SYSTEM_TRAY_S0" or "_NET_WM_CM_S0".
  bool hasSelectionOwner(const std::string &selection) const;

private:
  void tearDown(bool failed);
  void startServer(int width, int height);
  void addMonitors(const std::vector<Monitor> &monitors);
  void startBus();
  void startWindowManager();
  void startCompositor();
  void setDpi(int dpi);
  uint32_t rootWindow() const;
  void sync() const;
  std::vector<uint8_t> keycodesFor(uint32_t keysym) const;

  bool rootHasProperty(const std::string &property) const;
  void reportAfterFailure() const;

  std::string display_;
  std::unique_ptr<ChildProcess> server_;
  std::map<pid_t, int> notifySockets_; // pid → the datagram socket its readiness comes on
  std::set<pid_t> ready_;
  xcb_connection_t *connection_ = nullptr;
};
