// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SwaySession.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace {

using std::chrono::seconds;

// Runs sway as a child process and steers it with command-line tools. Construction writes a
// configuration, waits for sway's two sockets, then sets up the outputs and waits until they are
// in place; a failure on the way throws. Queries and screenshots are one-off swaymsg and grim
// runs, which need the socket names that start-up adds to the shared environment. Pointer and
// keyboard commands instead go as lines to helper programs that must be started first.
std::string lines(const std::vector<std::string> &commands) {
  std::string text;
  for (const std::string &command : commands) {
    text += command + "\n";
  }
  return text;
}

} // namespace

SwaySession::SwaySession(const Options &options) : TestSession({"/tmp/vistel-sway-"}, true) {
  try {
    startCompositor(options);
    addOutputs(options);
  } catch (...) {
    // A constructor that throws never reaches its own destructor, so sway is ended here; passing
    // true prints its log and keeps the folder.
    tearDown(true);
    throw;
  }
}

SwaySession::~SwaySession() {
  tearDown(testFailed());
}

void SwaySession::tearDown(bool failed) {
  // Clients go before the compositor, so they do not lose their display while still running.
  endPrograms();
  // sway_ is null when start-up failed before the process was made. The log is read before reset()
  // drops the object that gives access to it.
  if (failed && sway_) {
    std::cerr << "sway's log (" << directory_ << "):\n" << tail(sway_->stderrText()) << "\n";
  }
  sway_.reset();
  removeFolder(failed);
}

void SwaySession::startCompositor(const Options &options) {
  if (options.outputs.empty()) {
    throw std::invalid_argument("a sway session needs an output");
  }
  const std::string config = directory_ + "/sway.conf";
  {
    // The stream closes at the end of this block, so the configuration is written out before sway
    // reads it.
    std::ofstream out(config);
    out << "xwayland disable\n"
        << "default_border none\n"
        << "focus_follows_mouse always\n"
        << "mouse_warping none\n";
    for (const std::string &line : options.config) {
      out << line << "\n";
    }
  }
  environment_ = baseEnvironment();
  // No bus: a path where none listens, so nothing autolaunches one.
  environment_.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + runtimeDir() + "/no-bus");
  ChildProcess::Options process;
  process.argv = asUser({"sway", "-c", config});
  // These entries go to sway alone: environment() returns a copy, and environment_, which later
  // programs get, stays without them.
  process.environment = environment({"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
  process.stdoutPath = logPath("sway", ".out");
  process.stderrPath = logPath("sway", ".err");
  process.workingDirectory = home_;
  // Made directly and not through start(), so endPrograms() does not touch it and tearDown() can
  // end it last.
  sway_ = std::make_unique<ChildProcess>(process);

  std::string display;
  std::string socket;
  const bool up = waitUntil(
      [&] {
        std::error_code error;
        // With the error code, a folder that cannot be opened counts as empty and the next poll
        // tries again.
        for (const auto &entry : std::filesystem::directory_iterator(runtimeDir(), error)) {
          const std::string name = entry.path().filename().string();
          // A display such as wayland-1 has a wayland-1.lock beside it, which is no socket.
          if (name.rfind("wayland-", 0) == 0 && name.find(".lock") == std::string::npos) {
            display = name;
          } else if (name.rfind("sway-ipc.", 0) == 0) {
            socket = entry.path().string();
          }
        }
        // Also true once sway has exited, to spare the full 30 seconds; that is why running() is
        // checked again after the wait.
        return (!display.empty() && !socket.empty()) || !sway_->running();
      },
      seconds(30));
  if (!up || !sway_->running()) {
    throw std::runtime_error("sway did not start: " + tail(sway_->stderrText()));
  }
  // Known only now that the sockets exist. Every later start() and run() passes both on, and
  // swaymsg finds sway through SWAYSOCK.
  environment_.push_back("WAYLAND_DISPLAY=" + display);
  environment_.push_back("SWAYSOCK=" + socket);
}

void SwaySession::addOutputs(const Options &options) {
  // The headless backend begins with one output, so three wanted outputs take two create_output
  // calls.
  for (size_t i = 1; i < options.outputs.size(); ++i) {
    if (!swaymsg({"create_output"})) {
      throw std::runtime_error("swaymsg create_output failed");
    }
  }
  for (size_t i = 0; i < options.outputs.size(); ++i) {
    const Output &o = options.outputs[i];
    // A 1280 × 800 output at the origin with scale 1.25 gives "output HEADLESS-1 mode 1280x800
    // position 0 0 scale 1.25", followed by its background.
    std::vector<std::string> command{"output",
                                     outputName(i),
                                     "mode",
                                     std::to_string(o.width) + "x" + std::to_string(o.height),
                                     "position",
                                     std::to_string(o.x),
                                     std::to_string(o.y),
                                     "scale",
                                     QString::number(o.scale).toStdString()};
    if (o.background.empty()) {
      command.insert(command.end(), {"bg", i == 0 ? "#3366aa" : "#aa6633", "solid_color"});
    } else {
      command.insert(command.end(), {"bg", o.background, "fill"});
    }
    if (!swaymsg(command)) {
      throw std::runtime_error("sway did not take the output " + outputName(i));
    }
  }
  // Every output in place, as asked.
  const bool placed = waitUntil([&] {
    // A failed question only means "not yet": the wait asks again.
    const std::optional<QJsonDocument> outputs = swaymsg({"-t", "get_outputs"});
    if (!outputs) {
      return false;
    }
    size_t matching = 0;
    for (const auto &value : outputs->array()) {
      const QJsonObject rect = value.toObject().value("rect").toObject();
      const QRect at(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
                     rect.value("height").toInt());
      for (size_t i = 0; i < options.outputs.size(); ++i) {
        // The comparison adds 1 when both name and place agree. A 1280 × 800 mode at scale 1.25
        // must show as 1024 × 640 logical pixels. Outputs with other names add nothing.
        matching += value.toObject().value("name").toString().toStdString() == outputName(i) &&
                    at == options.outputs[i].logical();
      }
    }
    return matching == options.outputs.size();
  });
  if (!placed) {
    throw std::runtime_error("sway did not place its outputs");
  }
  // The backgrounds are drawn by swaybg, a client of its own: wait until each shows.
  for (size_t i = 0; i < options.outputs.size(); ++i) {
    const Output &o = options.outputs[i];
    if (o.background.empty()) {
      continue;
    }
    // QImage's == also compares the format, so the picture is brought to the RGB32 that grim()
    // returns.
    const QImage wanted = QImage(QString::fromStdString(o.background)).convertToFormat(QImage::Format_RGB32);
    // At a fractional scale swaybg's picture is resampled: wait until it shows at all.
    const bool whole = o.scale == std::floor(o.scale);
    const auto shows = [&] {
      const QImage shown = grim(outputName(i));
      // A plain colour has equal neighbours, so two differing pixels in the top-left corner prove
      // a picture. A background for a fractional scale must therefore differ there, or the wait
      // runs out.
      return whole ? shown == wanted : !shown.isNull() && shown.pixel(0, 0) != shown.pixel(1, 0);
    };
    if (!waitUntil(shows)) {
      throw std::runtime_error("the background of " + outputName(i) + " did not show");
    }
  }
}

// Gives nullopt both when the command fails and when its output is not JSON, so callers can test
// the result as plain success.
std::optional<QJsonDocument> SwaySession::swaymsg(const std::vector<std::string> &arguments) const {
  std::vector<std::string> argv{"swaymsg", "--raw"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult result = run(argv);
  if (!result.ok()) {
    return std::nullopt;
  }
  const QJsonDocument answer = QJsonDocument::fromJson(QByteArray::fromStdString(result.out));
  return answer.isNull() ? std::nullopt : std::optional<QJsonDocument>(answer);
}

// The picture comes back through stdout as bytes; the conversion keeps the length, so zero bytes
// in it do no harm. Data that cannot be read also ends as a null image.
QImage SwaySession::grim(const std::string &output) const {
  const CommandResult result = run({"grim", "-t", "ppm", "-o", output, "-"});
  return result.ok() ? QImage::fromData(QByteArray::fromStdString(result.out)).convertToFormat(QImage::Format_RGB32)
                     : QImage();
}

QImage SwaySession::grim(const QRect &logical) const {
  // grim wants "x,y WxH": a rectangle at 10, 20 of 300 × 200 becomes "10,20 300x200".
  const std::string geometry = std::to_string(logical.x()) + "," + std::to_string(logical.y()) + " " +
                               std::to_string(logical.width()) + "x" + std::to_string(logical.height());
  const CommandResult result = run({"grim", "-t", "ppm", "-g", geometry, "-"});
  return result.ok() ? QImage::fromData(QByteArray::fromStdString(result.out)).convertToFormat(QImage::Format_RGB32)
                     : QImage();
}

void SwaySession::startPointer(int width, int height) {
  try {
    pointer_ = std::make_unique<CommandPipe>(
        *this, "pointer",
        std::vector<std::string>{binary("virtual_pointer"), std::to_string(width), std::to_string(height)},
        "no virtual pointer");
  } catch (const std::runtime_error &error) {
    // FAIL() records a fatal failure and returns from this function only. The caller goes on, and
    // after a failed first start pointer() fails too, since pointer_ is still null.
    FAIL() << error.what();
  }
}

void SwaySession::pointer(const std::vector<std::string> &commands) {
  // ASSERT_NE leaves only this function, so a caller that must stop has to check HasFatalFailure()
  // itself.
  ASSERT_NE(pointer_, nullptr) << "no pointer device: startPointer() first";
  pointer_->send(lines(commands));
}

// Same pattern as startPointer(): a helper that does not come up fails the test instead of
// throwing.
void SwaySession::startKeyboard(const std::string &layout) {
  try {
    keyboard_ = std::make_unique<CommandPipe>(
        *this, "keyboard", std::vector<std::string>{binary("virtual_keyboard"), layout}, "no virtual keyboard");
  } catch (const std::runtime_error &error) {
    FAIL() << error.what();
  }
}

void SwaySession::keyboard(const std::vector<std::string> &commands) {
  ASSERT_NE(keyboard_, nullptr) << "no keyboard device: startKeyboard() first";
  keyboard_->send(lines(commands));
}

namespace {

// Walks sway's tree depth first, adding matches to `views`; under each node, tiled children come
// before floating ones. Views that are not visible, such as those on a hidden workspace, are left
// out.
void collectViews(const QJsonObject &node, const QString &appId, std::vector<SwaySession::View> &views) {
  if (node.value("app_id").toString() == appId && node.value("visible").toBool()) {
    const QJsonObject r = node.value("rect").toObject();
    // fullscreen_mode is a number, 0 for none, so any other value counts as fullscreen.
    views.push_back(
        {QRect(r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(), r.value("height").toInt()),
         node.value("fullscreen_mode").toInt() != 0, node.value("id").toInteger()});
  }
  for (const char *children : {"nodes", "floating_nodes"}) {
    for (const auto &child : node.value(children).toArray()) {
      collectViews(child.toObject(), appId, views);
    }
  }
}

} // namespace

// Empty when the program shows nothing and also when swaymsg fails, so an empty list alone does
// not prove that a window has closed.
std::vector<SwaySession::View> SwaySession::views(const QString &appId) const {
  std::vector<View> found;
  if (const std::optional<QJsonDocument> tree = swaymsg({"-t", "get_tree"})) {
    collectViews(tree->object(), appId, found);
  }
  return found;
}
