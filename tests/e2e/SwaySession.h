// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CommandPipe.h"
#include "TestSession.h"
#include "WaitUntil.h"

#include <QImage>
#include <QJsonDocument>
#include <QPoint>
#include <QRect>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A private Wayland desktop for one end-to-end test: a headless sway (pixman renderer, no
// GPU, no Xwayland) with outputs of given sizes, places and scales, and a temporary HOME.
// sway refuses to run as root, so when the test runs as root every program of the
// session runs as an unprivileged user made for the tests ("vistel-e2e", created when
// missing) that owns the session's folder. Everything started is ended by pid, sway
// last; the folder is removed when the test passed and kept when it failed.
//
// Coordinates are sway's logical ones: origin at the top-left of the layout, y down.
class SwaySession : public TestSession {
public:
  struct Output {
    int width = 0; // mode, in pixels
    int height = 0;
    int x = 0; // logical position
    int y = 0;
    double scale = 1;       // 1.25, 1.5 … make a fractionally scaled output
    std::string background; // a picture file over the output, 1:1 at whole scales; a plain colour when empty
    // As sway tells it: the mode over the scale, cut down to whole logical pixels.
    QRect logical() const {
      const auto points = [this](int pixels) { return static_cast<int>(pixels / scale + 1e-9); };
      return {x, y, points(width), points(height)};
    }
  };
  struct Options {
    std::vector<Output> outputs{{1280, 800, 0, 0, 1, {}}};
    // Lines added to sway's configuration.
    std::vector<std::string> config;
  };

  // Throws std::runtime_error when the desktop does not come up.
  explicit SwaySession(const Options &options);
  ~SwaySession();
  SwaySession(const SwaySession &) = delete;
  SwaySession &operator=(const SwaySession &) = delete;

  // The name sway gives the n-th output (0-based): HEADLESS-1, HEADLESS-2, …
  static std::string outputName(size_t index) { return "HEADLESS-" + std::to_string(index + 1); }

  // sway's answer to a swaymsg command or question (e.g. {"-t", "get_outputs"}).
  std::optional<QJsonDocument> swaymsg(const std::vector<std::string> &arguments) const;
  // The views of a program sway shows, with their places and whether they fill an output.
  struct View {
    QRect rect;
    bool fullscreen = false;
    qint64 id = 0;
  };
  std::vector<View> views(const QString &appId) const;
  // What grim reads: one output (by name), or a logical rectangle; null when it fails.
  QImage grim(const std::string &output) const;
  QImage grim(const QRect &logical) const;

  ChildProcess &compositor() { return *sway_; }

  // A virtual pointer device (tools/virtual_pointer) over a layout of `width` × `height`
  // logical pixels, for the rest of the session.
  void startPointer(int width, int height);
  // Sends pointer commands ("move X Y", "press left", …) and waits until sway has them.
  void pointer(const std::vector<std::string> &commands);
  static std::string move(const QPoint &to) { return "move " + std::to_string(to.x()) + " " + std::to_string(to.y()); }
  // A keyboard device of an XKB layout (tools/virtual_keyboard) for the rest of the
  // session, sending key codes as that keyboard would.
  void startKeyboard(const std::string &layout);
  // Sends keyboard commands ("layout fr", "tap 29 42 4", …) and waits until sway has them.
  void keyboard(const std::vector<std::string> &commands);

private:
  void startCompositor(const Options &options);
  void addOutputs(const Options &options);
  void tearDown(bool failed);

  std::unique_ptr<CommandPipe> pointer_;
  std::unique_ptr<CommandPipe> keyboard_;
  std::unique_ptr<ChildProcess> sway_;
};
