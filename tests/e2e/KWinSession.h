// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TestSession.h"
#include "WaitUntil.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A real KDE Plasma 5 desktop's compositor for end-to-end tests: KWin 5.27, headless
// (`--virtual`, OpenGL on Mesa's software renderer), in a `dbus-run-session` of its own
// with a private system bus and a private 0700 runtime folder, as an unprivileged user
// when the tests run as root. Vistel's own desktop file is installed in the temporary
// HOME as installing Vistel there would, so KWin grants it ScreenShot2. Everything started is ended by pid, KWin last;
// the folder is removed unless a test failed.
class KWinSession : public TestSession {
public:
  struct Options {
    int width = 1280;
    int height = 800;
  };

  // Throws std::runtime_error when KWin does not come up with its screenshot service.
  explicit KWinSession(const Options &options);
  ~KWinSession();
  KWinSession(const KWinSession &) = delete;
  KWinSession &operator=(const KWinSession &) = delete;

  // Whether this machine has KWin at all.
  static bool installed();

  const std::string &bus() const { return bus_; }
  QRect screen() const { return {0, 0, width_, height_}; }

  // `gdbus call --session` with `arguments`, on the session's bus.
  CommandResult call(const std::vector<std::string> &arguments) const;
  bool owned(const std::string &name) const;

  // Keys and pointer through KWin's fake input (tools/fake_keys); evdev key codes.
  void tap(const std::vector<uint32_t> &keys);
  void drag(const QPoint &from, const QPoint &to);
  void click(const QPoint &at);
  void moveTo(const QPoint &at);
  // The windows KWin shows now, as a KWin script lists them: class and frame.
  struct Window {
    QString resourceClass;
    QRect frame;
    bool fullScreen = false;
    bool active = false; // it has the keyboard
    bool normal = false; // an application's window, not a panel, menu or other surface
  };
  std::vector<Window> windows();
  // Moves the windows of `resourceClass` so that their frames begin at `at`.
  void place(const QString &resourceClass, const QPoint &at);
  // Runs a KWin script; the lines it hands to say(text), in order.
  std::vector<std::string> script(const std::string &body);
  // Sets the keyboard layouts ("de", "us,fr") as Plasma's keyboard settings do, and
  // switches to the `index`-th; waits until KWin has them.
  void setKeyboardLayouts(const std::string &layouts, unsigned index);

private:
  void prepareFolder();
  void installDesktopFiles();
  void startCompositor(const Options &options);
  void startInput();
  void input(const std::string &commands);
  void tearDown(bool failed);

  std::string bus_;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<ChildProcess> session_;
  ChildProcess *input_ = nullptr;
  int marks_ = 0;
  int scripts_ = 0;
};
