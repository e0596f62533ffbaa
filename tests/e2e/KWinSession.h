// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BusDesktopSession.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

// A real KDE Plasma 5 desktop's compositor for end-to-end tests: KWin 5.27, headless
// (`--virtual`, OpenGL on Mesa's software renderer), in a session of its own
// (BusDesktopSession). KWin grants ScreenShot2 to Vistel on its installed desktop file.
class KWinSession : public BusDesktopSession {
public:
  struct Options {
    int width = 1280;
    int height = 800;
  };

  // Throws std::runtime_error when KWin does not come up with its screenshot service.
  explicit KWinSession(const Options &options);

  // Whether this machine has KWin at all.
  static bool installed();

  // The pointer through KWin's fake input (tools/fake_input).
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
  void startCompositor(const Options &options);

  int scripts_ = 0;
};
