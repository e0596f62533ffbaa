// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11Applications.h"

#include "platform/x11/EwmhConnection.h"
#include "platform/x11/QtXcbConnection.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>
#include <xcb/xcb.h>

// Wraps the X requests as blocking calls on Qt's connection, which it borrows and does not close.
// Callers check ready() first, since the requests need the EWMH atoms and a connection.
class X11Applications::Impl {
public:
  Impl() : connection_(qtXcbConnection()), ewmh_(connection_) {}

  bool ready() const { return ewmh_.ready(); }

  // XCB_NONE stands both for a failed query and for no window being active.
  xcb_window_t activeWindow() {
    xcb_window_t window = XCB_NONE;
    if (xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, 0), &window, nullptr) == 0) {
      return XCB_NONE;
    }
    return window;
  }

  // Gives 0 when the window does not name its process.
  int64_t processOf(xcb_window_t window) {
    uint32_t pid = 0;
    if (xcb_ewmh_get_wm_pid_reply(&ewmh_, xcb_ewmh_get_wm_pid(&ewmh_, window), &pid, nullptr) == 0) {
      return 0;
    }
    return pid;
  }

  bool windowExists(xcb_window_t window) {
    // For a window that is gone the server answers with an error, which leaves the reply null.
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
    const bool exists = reply != nullptr;
    free(reply); // NOLINT(cppcoreguidelines-no-malloc): xcb allocates replies with malloc
    return exists;
  }

  // The topmost managed window of a process.
  xcb_window_t topmostWindowOf(int64_t pid) {
    xcb_ewmh_get_windows_reply_t list{};
    if (xcb_ewmh_get_client_list_stacking_reply(&ewmh_, xcb_ewmh_get_client_list_stacking(&ewmh_, 0), &list, nullptr) ==
        0) {
      return XCB_NONE;
    }
    xcb_window_t found = XCB_NONE;
    // The stacking list runs from bottom to top, so it is walked from the end. The index is
    // unsigned, hence i - 1: a list of three is read at 2, 1, 0. Each step costs a round trip, so
    // the walk stops at the first match.
    for (uint32_t i = list.windows_len; i > 0 && found == XCB_NONE; --i) {
      if (processOf(list.windows[i - 1]) == pid) {
        found = list.windows[i - 1];
      }
    }
    xcb_ewmh_get_windows_reply_wipe(&list);
    return found;
  }

  void requestActive(xcb_window_t window) {
    xcb_ewmh_request_change_active_window(&ewmh_, 0, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                          XCB_NONE);
    // No reply is awaited here, so without the flush the request could stay in the output buffer.
    xcb_flush(connection_);
  }

private:
  // Must stay declared before ewmh_, whose constructor is given this pointer.
  xcb_connection_t *connection_ = nullptr;
  EwmhConnection ewmh_;
};

namespace {
bool processRuns(int64_t pid) {
  // Signal 0 only tests for existence. EPERM means the process exists but may not be signalled by
  // this user. Zero and negative numbers are ruled out first because kill() takes them as process
  // groups.
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}
} // namespace

X11Applications::X11Applications() : impl_(std::make_unique<Impl>()) {}
X11Applications::~X11Applications() = default;

std::optional<RunningApplication> X11Applications::frontmostApplication() const {
  if (!impl_->ready()) {
    return std::nullopt;
  }
  const xcb_window_t window = impl_->activeWindow();
  if (window == XCB_NONE) {
    return std::nullopt;
  }
  // The process may be 0 here; the window then identifies the application in runningApplication().
  return RunningApplication{impl_->processOf(window), window};
}

std::optional<RunningApplication> X11Applications::runningApplication(int64_t processIdentifier,
                                                                      uint32_t window) const {
  if (processIdentifier > 0) {
    // With a known process the window is handed back unchecked, even if it has closed since.
    return processRuns(processIdentifier) ? std::optional(RunningApplication{processIdentifier, window}) : std::nullopt;
  }
  // A window that names no process stands for its application as long as it exists.
  if (window != 0 && impl_->ready() && impl_->windowExists(window)) {
    return RunningApplication{0, window};
  }
  return std::nullopt;
}

void X11Applications::activate(const RunningApplication &application) {
  if (!impl_->ready()) {
    return;
  }
  xcb_window_t window = application.window;
  // A given window is used as it is; the stacking list is searched only when there is just a
  // process to go by.
  if (window == XCB_NONE && application.processIdentifier > 0) {
    window = impl_->topmostWindowOf(application.processIdentifier);
  }
  if (window != XCB_NONE) {
    impl_->requestActive(window);
  }
}

int64_t X11Applications::currentProcessIdentifier() const {
  return ::getpid();
}
