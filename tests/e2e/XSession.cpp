// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XSession.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

// Runs a private X server with the helper programs a test asks for, then drives and inspects it.
// Construction starts Xvfb, builds the environment from its display number, opens one xcb
// connection and adds the optional parts, waiting for each long-running one before going on. Input
// and clipboard calls run command-line tools, while screenshots, key grabs and the checks for
// window manager, compositor and tray use the shared connection. Teardown reports on a failure
// first, then closes the connection, the programs, the server and the folder in that order.
extern char **environ; // NOLINT(readability-redundant-declaration)

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Per-user variables the session replaces; everything else is inherited.
bool replacedBySession(const std::string &entry) {
  // Each name ends in "=", so a prefix test matches the whole variable name: "LANG=" does not
  // match "LANGUAGE=de", which needs its own entry.
  static const std::array<const char *, 13> names = {"DISPLAY=",
                                                     "LANG=",
                                                     "LANGUAGE=",
                                                     "LC_ALL=",
                                                     "LC_MESSAGES=",
                                                     "HOME=",
                                                     "DBUS_SESSION_BUS_ADDRESS=",
                                                     "WAYLAND_DISPLAY=",
                                                     "XAUTHORITY=",
                                                     "SESSION_MANAGER=",
                                                     "QT_QPA_PLATFORM=",
                                                     "DESKTOP_SESSION=",
                                                     "GNOME_KEYRING_CONTROL="};
  for (const char *name : names) {
    if (entry.rfind(name, 0) == 0) {
      return true;
    }
  }
  // Drops the per-user XDG variables but keeps the two search paths: "XDG_SESSION_ID=3" is
  // replaced, "XDG_DATA_DIRS=/usr/share" is inherited.
  return entry.rfind("XDG_", 0) == 0 && entry.rfind("XDG_DATA_DIRS=", 0) != 0 &&
         entry.rfind("XDG_CONFIG_DIRS=", 0) != 0;
}

// Skips empty lines, so "a\n\nb\n" gives "a" and "b", and empty output gives an empty list.
std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> result;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty()) {
      result.push_back(line);
    }
  }
  return result;
}

} // namespace

XSession::XSession() : XSession(Options{}) {}

// The server comes first because every other step needs its display. The bus precedes the window
// manager, compositor and tray because startBus changes the bus address in environment_.
XSession::XSession(const Options &options) : TestSession({"/tmp/vistel-e2e-", options.launchedBefore}, false) {
  try {
    startServer(options.width, options.height);
    if (!options.monitors.empty()) {
      addMonitors(options.monitors);
    }
    if (options.dpi != 0) {
      setDpi(options.dpi);
    }
    if (options.dbus) {
      startBus();
    }
    if (options.windowManager) {
      startWindowManager();
    }
    if (options.compositor) {
      startCompositor();
    }
    if (options.tray) {
      startTray();
    }
  } catch (...) {
    // A constructor that throws never gets its own destructor run, so whatever has already started
    // is ended here, with the report that a failed test would get.
    tearDown(true);
    throw;
  }
}

XSession::~XSession() {
  // Asks GoogleTest whether the current test has failed so far, so the session must be destroyed
  // while that test is still running.
  tearDown(::testing::Test::HasFailure());
}

void XSession::tearDown(bool failed) {
  if (failed) {
    // Must come first: the report reads the output of process objects that the steps below end or
    // destroy.
    reportAfterFailure();
  }
  // Still null when construction failed before connecting.
  if (connection_ != nullptr) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
  }
  endPrograms();
  for (const auto &[pid, fd] : notifySockets_) {
    close(fd);
  }
  notifySockets_.clear();
  // The server goes after the programs, which are its clients and would otherwise lose their
  // display while still running.
  server_.reset();
  removeFolder(failed);
}

void XSession::startServer(int width, int height) {
  std::array<int, 2> displayPipe{};
  // Close-on-exec keeps both ends out of other children; Xvfb gets the write end through
  // inheritedFd.
  if (pipe2(displayPipe.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  ChildProcess::Options options;
  options.argv = {"Xvfb",       "-displayfd", std::to_string(displayPipe[1]),
                  "-noreset",   "-nolisten",  "tcp",
                  "+extension", "RANDR",      "-screen",
                  "0",          screen};
  // Xvfb gets nothing but PATH, since environment_ is filled only once the display number is
  // known.
  options.environment = {"PATH=" + std::string(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin")};
  options.stdoutPath = logPath("Xvfb", ".out");
  options.stderrPath = logPath("Xvfb", ".err");
  options.inheritedFd = displayPipe[1];
  server_ = std::make_unique<ChildProcess>(options);
  // With this copy closed, Xvfb holds the write end, so its exit shows up as end of file instead
  // of a pipe that stays open.
  close(displayPipe[1]);

  // Xvfb writes its display number once it accepts connections.
  std::string number;
  // Polls without blocking so that each round can also notice a dead server. The number may arrive
  // in pieces, so only the newline marks it complete.
  const bool ready = waitUntil(
      [&] {
        pollfd fd{displayPipe[0], POLLIN, 0};
        if (poll(&fd, 1, 0) > 0) {
          std::array<char, 16> buffer{};
          const ssize_t n = read(displayPipe[0], buffer.data(), buffer.size());
          if (n > 0) {
            number.append(buffer.data(), static_cast<size_t>(n));
          }
        }
        return number.find('\n') != std::string::npos || !server_->running();
      },
      seconds(30), milliseconds(5));
  close(displayPipe[0]);
  // The wait also ends when the server exits, so the newline is checked again to tell the two
  // cases apart.
  if (!ready || number.find('\n') == std::string::npos) {
    throw std::runtime_error("Xvfb did not start: " + server_->stderrText());
  }
  // The text "99\n" becomes the display ":99".
  display_ = ":" + number.substr(0, number.find('\n'));

  for (char **entry = environ; *entry != nullptr; ++entry) {
    if (!replacedBySession(*entry)) {
      environment_.emplace_back(*entry);
    }
  }
  // The loop above left these variables out, so none of them appears twice. LC_ALL and LC_MESSAGES
  // get no new value, as either would override LANG for the program's messages.
  environment_.insert(environment_.end(),
                      {"DISPLAY=" + display_, "HOME=" + home_, "XDG_CONFIG_HOME=" + configHome(),
                       "XDG_DATA_HOME=" + dataHome(), "XDG_CACHE_HOME=" + home_ + "/.cache",
                       "XDG_STATE_HOME=" + home_ + "/.local/state", "XDG_RUNTIME_DIR=" + runtimeDir(),
                       "XDG_SESSION_TYPE=x11", "QT_QPA_PLATFORM=xcb",
                       // English whatever the machine speaks: the tests read the program's texts.
                       "LANG=C.UTF-8",
                       // No bus unless asked for: a path where none listens, so nothing autolaunches one.
                       "DBUS_SESSION_BUS_ADDRESS=unix:path=" + runtimeDir() + "/no-bus"});

  connection_ = xcb_connect(display_.c_str(), nullptr);
  // xcb_connect returns an object even when it fails, so the error state is tested rather than
  // null. The object stays in connection_ for tearDown to release.
  if (xcb_connection_has_error(connection_) != 0) {
    throw std::runtime_error("cannot connect to " + display_);
  }
}

void XSession::addMonitors(const std::vector<Monitor> &monitors) {
  // One monitor takes over the output "screen", or the whole-root monitor stays listed.
  bool first = true;
  for (const Monitor &monitor : monitors) {
    // Converts pixels to millimetres at 96 dpi, as 254 / 960 equals 25.4 / 96: 1920 pixels give
    // 508. The lower bound of 1 keeps a tiny monitor from getting a size of zero.
    const auto millimetres = [](int pixels) { return std::to_string(std::max(1, pixels * 254 / 960)); };
    // Width and height each carry their millimetres, then comes the offset: 1920 by 1080 at the
    // origin gives "1920/508x1080/285+0+0".
    const std::string geometry = std::to_string(monitor.width) + "/" + millimetres(monitor.width) + "x" +
                                 std::to_string(monitor.height) + "/" + millimetres(monitor.height) + "+" +
                                 std::to_string(monitor.x) + "+" + std::to_string(monitor.y);
    // xrandr takes a leading "*" as the mark of the primary monitor.
    const std::string name = (monitor.primary ? "*" : "") + monitor.name;
    const CommandResult result = run({"xrandr", "--setmonitor", name, geometry, first ? "screen" : "none"});
    if (!result.ok()) {
      throw std::runtime_error("xrandr --setmonitor failed: " + result.err);
    }
    first = false;
  }
}

void XSession::startBus() {
  const std::string address = "unix:path=" + runtimeDir() + "/bus";
  ChildProcess &bus =
      start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address, "--print-address=1"});
  // The printed address shows that the daemon is listening. The wait also ends if the daemon
  // exits, hence the second check of running().
  if (!waitUntil([&] { return !bus.stdoutText().empty() || !bus.running(); }) || !bus.running()) {
    throw std::runtime_error("dbus-daemon did not start: " + bus.stderrText());
  }
  // Replaces the dead address set by startServer in place, so the variable stays unique. Programs
  // that are already running keep the old value.
  for (std::string &entry : environment_) {
    if (entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0) {
      entry = "DBUS_SESSION_BUS_ADDRESS=" + address;
    }
  }
}

void XSession::startWindowManager() {
  ChildProcess &openbox = start({"openbox", "--sm-disable"});
  // A window manager that follows EWMH sets this root property, so its presence shows that openbox
  // has taken over the screen.
  if (!waitUntil([&] { return rootHasProperty("_NET_SUPPORTING_WM_CHECK") || !openbox.running(); }) ||
      !openbox.running()) {
    throw std::runtime_error("openbox did not start: " + openbox.stderrText());
  }
}

void XSession::setDpi(int dpi) {
  const std::string path = directory_ + "/Xresources";
  // The temporary stream is flushed and closed at the end of this statement, before xrdb reads the
  // file.
  std::ofstream(path) << "Xft.dpi: " << dpi << "\n";
  const CommandResult result = run({"xrdb", "-merge", path});
  if (!result.ok()) {
    throw std::runtime_error("xrdb failed: " + result.err);
  }
}

void XSession::startCompositor() {
  // No configuration file: picom's defaults, without shadows or fading of its own.
  ChildProcess &picom = start({"picom", "--backend", "xrender", "--config", "/dev/null"});
  // A compositor owns the selection named after its screen, here screen 0, so an owner means that
  // picom is in charge. An early exit ends the wait too and is reported as a failure.
  if (!waitUntil([&] { return hasSelectionOwner("_NET_WM_CM_S0") || !picom.running(); }) || !picom.running()) {
    throw std::runtime_error("picom did not start: " + picom.stderrText());
  }
}

ChildProcess &XSession::startTray() {
  ChildProcess &trayer = start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                "32", "--transparent", "false", "--SetDockType", "true", "--SetPartialStrut", "true"});
  // The tray's owner holds this selection for screen 0; tray icons look it up to find where to
  // dock.
  if (!waitUntil([&] { return hasSelectionOwner("_NET_SYSTEM_TRAY_S0") || !trayer.running(); }) || !trayer.running()) {
    throw std::runtime_error("trayer did not start: " + trayer.stderrText());
  }
  return trayer;
}

// Starts a program that reports readiness through the systemd notify protocol. The socket is bound
// before the start, so a message sent at once waits in the kernel until waitUntilReady reads it.
ChildProcess &XSession::startService(const std::vector<std::string> &argv,
                                     const std::vector<std::string> &extraEnvironment) {
  const std::string path = directory_ + "/notify-" + std::to_string(notifySockets_.size() + 1);
  // Non-blocking, so the receive loop in waitUntilReady ends when the queue is empty instead of
  // hanging.
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path needs room for its terminating zero, so one that fills sun_path exactly is refused
  // too. The zero itself comes from the value-initialised address.
  if (fd < 0 || path.size() >= sizeof address.sun_path) {
    throw std::runtime_error("cannot make a notify socket at " + path);
  }
  std::memcpy(address.sun_path, path.c_str(), path.size());
  if (bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
    close(fd);
    throw std::runtime_error("cannot bind " + path + ": " + std::strerror(errno));
  }
  std::vector<std::string> environment = extraEnvironment;
  environment.push_back("NOTIFY_SOCKET=" + path);
  ChildProcess &process = start(argv, environment);
  // The pid is the key by which waitUntilReady finds the socket again; the descriptor stays open
  // until tearDown.
  notifySockets_.emplace(process.pid(), fd);
  return process;
}

// Returns false at once for a process that was not started through startService, as it has no
// socket here. Otherwise it waits for readiness, the process's exit or the timeout, and only
// readiness gives true.
bool XSession::waitUntilReady(ChildProcess &process, std::chrono::milliseconds timeout) {
  const auto socket = notifySockets_.find(process.pid());
  if (socket == notifySockets_.end()) {
    return false;
  }
  return waitUntil(
             [&] {
               std::array<char, 4096> message{};
               // Each recv takes one datagram, and the loop drains all that are queued. A datagram
               // may hold several assignments, so "READY=1" is searched for anywhere in it.
               for (ssize_t n = 0; (n = recv(socket->second, message.data(), message.size(), 0)) > 0;) {
                 if (std::string(message.data(), static_cast<size_t>(n)).find("READY=1") != std::string::npos) {
                   // Reading consumes the message, so readiness is remembered here and a later
                   // call for the same process still succeeds.
                   ready_.insert(process.pid());
                 }
               }
               return ready_.count(process.pid()) != 0 || !process.running();
             },
             timeout) &&
         ready_.count(process.pid()) != 0;
}

bool XSession::key(const std::string &combo) const {
  return run({"xdotool", "key", combo}).ok();
}
// The keys stay down after the command ends, so the caller has to pair this with keyUp.
bool XSession::keyDown(const std::string &combo) const {
  return run({"xdotool", "keydown", combo}).ok();
}
bool XSession::keyUp(const std::string &combo) const {
  return run({"xdotool", "keyup", combo}).ok();
}
bool XSession::type(const std::string &text) const {
  // The "--" ends xdotool's options, so a text such as "-5" is typed rather than parsed.
  return run({"xdotool", "type", "--", text}).ok();
}
bool XSession::mouseMove(int x, int y) const {
  // `--sync` waits for the pointer to move, which it never does when it is already there.
  const CommandResult at = run({"xdotool", "getmouselocation", "--shell"});
  // The match must be at the start of the output, and the final newline keeps y = 20 from matching
  // "Y=200".
  if (at.ok() && at.out.find("X=" + std::to_string(x) + "\nY=" + std::to_string(y) + "\n") == 0) {
    return true;
  }
  return run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}).ok();
}
bool XSession::mouseDown(int button) const {
  return run({"xdotool", "mousedown", std::to_string(button)}).ok();
}
bool XSession::mouseUp(int button) const {
  return run({"xdotool", "mouseup", std::to_string(button)}).ok();
}
bool XSession::click(int button) const {
  return run({"xdotool", "click", std::to_string(button)}).ok();
}

// The exit status is ignored: a search without a match simply gives an empty list. Otherwise there
// is one window id per entry, as text.
std::vector<std::string> XSession::findWindows(const std::string &namePattern) const {
  return lines(run({"xdotool", "search", "--name", namePattern}).out);
}

std::vector<std::string> XSession::clipboardTargets() const {
  // TARGETS asks the clipboard's owner which types it offers. A failure or timeout gives an empty
  // list, the same as a clipboard without an owner.
  const CommandResult result = run({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"}, seconds(5));
  return result.ok() ? lines(result.out) : std::vector<std::string>{};
}

// A failed read gives nullopt, while a successful read of no bytes gives an empty string.
std::optional<std::string> XSession::clipboardBytes(const std::string &target) const {
  CommandResult result = run({"xclip", "-selection", "clipboard", "-t", target, "-o"}, seconds(5));
  if (!result.ok()) {
    return std::nullopt;
  }
  // A member of a local is not moved implicitly on return, so without std::move the bytes would be
  // copied.
  return std::move(result.out);
}

ChildProcess &XSession::offerClipboard(const std::string &bytes, const std::string &target) {
  const std::string path = logPath("clipboard", ".bytes");
  std::ofstream(path, std::ios::binary) << bytes;
  // With -quiet, xclip stays in the foreground, so the returned process is the clipboard's owner
  // itself and the offer lasts as long as it runs.
  ChildProcess &owner = start({"xclip", "-selection", "clipboard", "-quiet", "-t", target, "-i", path});
  // Returning earlier would let a caller paste the previous content. The outcome of the wait is
  // not reported, so callers that need certainty check the targets themselves, as
  // XEditorDesk::copyText does.
  waitUntil([&] {
    const std::vector<std::string> targets = clipboardTargets();
    return std::find(targets.begin(), targets.end(), target) != targets.end() || !owner.running();
  });
  return owner;
}

// Takes the first screen of the connection setup, the one startServer configures as screen 0.
uint32_t XSession::rootWindow() const {
  return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

QImage XSession::grabRoot() {
  const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  return grab(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

// Copies a rectangle of the root window, with all planes selected by the mask ~0U. The rectangle
// must lie within the root, or the server answers with an error and the result is a null image.
QImage XSession::grab(int x, int y, int width, int height) {
  xcb_get_image_reply_t *reply = xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, rootWindow(), static_cast<int16_t>(x),
                    static_cast<int16_t>(y), static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0U),
      nullptr);
  if (reply == nullptr) {
    return {};
  }
  QImage image(width, height, QImage::Format_RGB32);
  const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply));
  // The reply length is in bytes and a pixel takes four at depth 24, so this is the number of
  // whole pixels received.
  const size_t available = static_cast<size_t>(xcb_get_image_data_length(reply)) / 4;
  // Guards the copy below against reading past a short reply, which gives a null image instead.
  if (available >= static_cast<size_t>(width) * static_cast<size_t>(height)) {
    for (int row = 0; row < height; ++row) {
      auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
      for (int column = 0; column < width; ++column) {
        // Rows follow each other without padding: at width 100, row 2, column 5 is pixel 205. The
        // top byte is unused at depth 24, and Format_RGB32 expects it to be 0xFF.
        line[column] =
            pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] | 0xFF000000U;
      }
    }
  } else {
    image = QImage();
  }
  // xcb allocates replies with malloc and leaves freeing them to the caller.
  std::free(reply);
  return image;
}

// Several keys can carry the same keysym, so the result is a list. It is empty when no key carries
// it, in which case xcb may return null.
std::vector<uint8_t> XSession::keycodesFor(uint32_t keysym) const {
  std::vector<uint8_t> keycodes;
  xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection_);
  xcb_keycode_t *found = xcb_key_symbols_get_keycode(symbols, keysym);
  for (const xcb_keycode_t *k = found; k != nullptr && *k != XCB_NO_SYMBOL; ++k) {
    keycodes.push_back(*k);
  }
  std::free(found);
  xcb_key_symbols_free(symbols);
  return keycodes;
}

// Grabs all keycodes of the keysym or none. If the third grab fails, the first two are released
// again before returning false.
bool XSession::grabKey(uint32_t keysym, uint16_t modifiers) {
  const std::vector<uint8_t> keycodes = keycodesFor(keysym);
  for (size_t i = 0; i < keycodes.size(); ++i) {
    const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection_, 1, rootWindow(), modifiers, keycodes[i],
                                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Waits for the server's verdict on this one grab; the error is typically that another client
    // already holds the combination.
    if (xcb_generic_error_t *error = xcb_request_check(connection_, cookie)) {
      std::free(error);
      for (size_t j = 0; j < i; ++j) {
        xcb_ungrab_key(connection_, keycodes[j], rootWindow(), modifiers);
      }
      // The ungrab requests are only buffered until now, and no reply is awaited here that would
      // push them out.
      xcb_flush(connection_);
      return false;
    }
  }
  // Without a keycode nothing was grabbed, so that counts as failure.
  return !keycodes.empty();
}

void XSession::ungrabKey(uint32_t keysym, uint16_t modifiers) {
  for (const uint8_t keycode : keycodesFor(keysym)) {
    xcb_ungrab_key(connection_, keycode, rootWindow(), modifiers);
  }
  // Once this returns the server has released the keys, so another client can grab them straight
  // away.
  sync();
}

void XSession::sync() const {
  // The focus itself does not matter. The server handles a connection's requests in order, so its
  // reply proves that all earlier ones are done.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Finds out by trying: a grab that succeeds is undone at once, so the probe leaves no grab behind.
bool XSession::keyHeldElsewhere(uint32_t keysym, uint16_t modifiers) {
  if (grabKey(keysym, modifiers)) {
    ungrabKey(keysym, modifiers);
    return false;
  }
  return true;
}

bool XSession::hasSelectionOwner(const std::string &selection) const {
  xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(selection.size()), selection.c_str()),
      nullptr);
  if (atom == nullptr) {
    return false;
  }
  xcb_get_selection_owner_reply_t *owner =
      xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atom->atom), nullptr);
  const bool owned = owner != nullptr && owner->owner != XCB_NONE;
  std::free(owner);
  std::free(atom);
  return owned;
}

bool XSession::rootHasProperty(const std::string &property) const {
  xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(property.size()), property.c_str()), nullptr);
  if (atom == nullptr) {
    return false;
  }
  xcb_get_property_reply_t *reply = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, rootWindow(), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
      nullptr);
  const bool present = reply != nullptr && reply->type != XCB_NONE;
  std::free(reply);
  std::free(atom);
  return present;
}

void XSession::reportAfterFailure() const {
  std::cerr << "[XSession] display " << display_ << ", files kept in " << directory_ << "\n";
  const auto report = [](const ChildProcess &process) {
    std::cerr << "[XSession] " << process.name() << " (pid " << process.pid() << ")\n";
    const std::string out = process.stdoutText();
    const std::string err = process.stderrText();
    if (!out.empty()) {
      std::cerr << "--- stdout\n" << tail(out) << "\n";
    }
    if (!err.empty()) {
      std::cerr << "--- stderr\n" << tail(err) << "\n";
    }
  };
  // Null when construction failed before Xvfb was launched.
  if (server_) {
    report(*server_);
  }
  for (const auto &process : programs()) {
    report(*process);
  }
}
