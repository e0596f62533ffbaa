// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CommandPipe.h"
#include "TestSession.h"

#include <QPoint>
#include <QRect>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A real desktop's compositor for end-to-end tests (GnomeSession, KWinSession), headless,
// in a `dbus-run-session` of its own with a private system bus (this machine has none, and
// the desktops ask it) and a private 0700 runtime folder, as an unprivileged user when the
// tests run as root. Vistel's desktop file is installed in the temporary HOME as installing
// Vistel there would. Keys and pointer come through a tool of the tests on a command pipe.
// Everything started is ended by pid, the desktop last; the folder is removed unless a test
// failed, and then the desktop's log is printed.
class BusDesktopSession : public TestSession {
public:
  BusDesktopSession(const BusDesktopSession &) = delete;
  BusDesktopSession &operator=(const BusDesktopSession &) = delete;

  QRect screen() const { return {0, 0, width_, height_}; }

  // `gdbus call --session` with `arguments`, on the session's bus.
  CommandResult call(const std::vector<std::string> &arguments) const;
  bool owned(const std::string &name) const;

  // Keys (evdev codes, pressed in order and released in reverse), and a drag with the
  // left button, through the input tool.
  void tap(const std::vector<uint32_t> &keys);
  void drag(const QPoint &from, const QPoint &to);

protected:
  struct Desktop {
    const char *prefix; // of the session's folder: "/tmp/vistel-kwin-"
    const char *name;   // in failures and logs: "KWin"
    int width = 0;      // of the screen
    int height = 0;
  };
  explicit BusDesktopSession(const Desktop &desktop);
  ~BusDesktopSession();

  // Runs the steps that bring the desktop up; when one throws, ends what they started,
  // keeps the folder and throws on.
  void startUp(const std::function<void()> &steps);
  // Writes the session's script and its system bus's configuration. `beforeDesktop` is
  // what the script runs (sh) once the system bus listens, before the desktop.
  void prepareSession(const std::string &beforeDesktop = {});
  void installDesktopFile();
  struct Start {
    std::vector<std::string> argv{};
    std::vector<std::string> environment{}; // for the desktop's programs too: "XDG_CURRENT_DESKTOP=KDE"
    std::vector<std::string> own{};         // for the desktop alone
    std::chrono::seconds timeout{60};       // until its display and bus are there
  };
  // Starts the desktop in its session; returns once its display and session bus are up.
  void startDesktop(const Start &start);
  // Waits until the desktop owns `name` on its bus; throws `failure` with its log when not.
  void awaitName(const std::string &name, const std::string &failure) const;
  // What the desktop wrote on stderr so far.
  std::string desktopLog() const;
  // Starts the tool that takes keys and pointer on the pipe `name`.
  void startInput(const std::string &name, const std::vector<std::string> &argv, const std::string &notReady);
  void input(const std::string &commands);

private:
  void tearDown(bool failed);

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<ChildProcess> desktop_;
  std::unique_ptr<CommandPipe> input_;
  bool ended_ = false;
};
