// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BusDesktopSession.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

// A real KDE Plasma desktop's compositor for end-to-end tests: KWin 5.27 or 6, headless
// (`--virtual`, on Mesa's software renderer), in a session of its own (BusDesktopSession),
// with its kglobalaccel. KWin 5.27 composites with OpenGL there and grants ScreenShot2 to
// Vistel on its installed desktop file; KWin 6 without a render node composites with
// QPainter and offers no ScreenShot2 (screenShot() says which).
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
  // KWin's major version: 5, 6.
  int version() const { return version_; }
  // Whether KWin offers ScreenShot2, and so pictures of the screen.
  bool screenShot() const { return screenShot_; }
  // How often kglobalaccel said the shortcut `action` of `component` was pressed since the
  // last markPresses().
  size_t presses(const std::string &component, const std::string &action) const;
  // How many pictures programs asked the screenshot portal for since the last markPresses().
  size_t portalScreenshots() const;
  void markPresses();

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
  int version_ = 5;
  bool screenShot_ = false;
  ChildProcess *pressLog_ = nullptr;
  size_t pressMark_ = 0;
};
