// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PortalDesktop.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using std::chrono::seconds;

// Runs a private D-Bus session bus inside a SwaySession and puts either the real portal programs
// or a mock on it, both under the name org.freedesktop.portal.Desktop. The bus has to be up first,
// because the other commands reach it through onBus, which passes them its address. Both start and
// startStandIn leave portal_ pointing at the process they launched last. What the mock was asked
// and answered comes back through a log file in the session's folder.
void PortalDesktop::startBus() {
  session_.start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_});
  ASSERT_TRUE(waitUntil([&] { return fs::exists(session_.runtimeDir() + "/portal-bus"); }));
}

void PortalDesktop::start() {
  // A fatal assertion returns only from the function it stands in, so without this wrapper start
  // would carry on with no bus.
  ASSERT_NO_FATAL_FAILURE(startBus());
  const std::vector<std::string> desktop{"XDG_CURRENT_DESKTOP=sway", "GDK_BACKEND=wayland"};
  session_.start(onBus({"pipewire"}));
  // The wlr backend gives up when pipewire does not listen yet.
  ASSERT_TRUE(waitUntil([&] { return fs::exists(session_.runtimeDir() + "/pipewire-0"); }));
  ChildProcess &wlr = session_.start(onBus({"/usr/libexec/xdg-desktop-portal-wlr"}), desktop);
  ChildProcess &gtk = session_.start(onBus({"/usr/libexec/xdg-desktop-portal-gtk"}), desktop);
  ASSERT_TRUE(waitUntil(
      [&] {
        return hasOwner("org.freedesktop.impl.portal.desktop.wlr") &&
               hasOwner("org.freedesktop.impl.portal.desktop.gtk");
      },
      seconds(30)))
      << wlr.stderrText() << gtk.stderrText();
  portal_ = &session_.start(onBus({"/usr/libexec/xdg-desktop-portal"}), desktop);
  ASSERT_TRUE(waitUntil([&] { return hasOwner("org.freedesktop.portal.Desktop"); }, seconds(30)))
      << portal_->stderrText();
}

bool PortalDesktop::startStandIn(int response, const std::string &uri, int replyAfter) {
  const std::string standIn = session_.file("portal_screenshot.py");
  if (!fs::exists(standIn)) {
    fs::copy_file(fs::path(VISTEL_SOURCE_DIR) / "tests/e2e/standins/portal_screenshot.py", standIn);
    fs::permissions(standIn, fs::perms::others_read, fs::perm_options::add);
  }
  // Joined without escaping, so `uri` must hold no quote or backslash. Response 0, an empty uri
  // and a delay of 7 end as "response": 0, "uri": "", "reply_after": 7.
  const std::string parameters = "{\"log\": \"" + session_.file("portal-calls.log") +
                                 "\", \"response\": " + std::to_string(response) + ", \"uri\": \"" + uri +
                                 "\", \"reply_after\": " + std::to_string(replyAfter) + "}";
  portal_ = &session_.start(onBus({"/usr/bin/python3", "-m", "dbusmock", "--template", standIn, "-p", parameters}));
  return waitUntil([&] { return hasOwner("org.freedesktop.portal.Desktop") || !portal_->running(); }) &&
         portal_->running();
}

void PortalDesktop::stopStandIn() {
  // Needs an earlier startStandIn, as portal_ is null until then.
  portal_->end();
  std::error_code ignored;
  fs::remove(session_.file("portal-calls.log"), ignored);
}

std::vector<std::string> PortalDesktop::standInLog(const std::string &kind) const {
  // With no log file yet the stream fails to open and the result is empty, which callers count as
  // zero calls.
  std::ifstream log(session_.file("portal-calls.log"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) {
    if (line.find(kind) != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

void PortalDesktop::storeAnswer(const std::string &answer) const {
  const CommandResult stored =
      session_.run(onBus({"gdbus", "call", "--session", "--dest", "org.freedesktop.impl.portal.PermissionStore",
                          "--object-path", "/org/freedesktop/impl/portal/PermissionStore", "--method",
                          "org.freedesktop.impl.portal.PermissionStore.SetPermission", "screenshot", "true",
                          "screenshot", "", "['" + answer + "']"}));
  ASSERT_EQ(stored.exitCode, 0) << stored.err;
}

void PortalDesktop::forgetAnswer() const {
  // Nothing stored is no fault: DeletePermission then says so.
  session_.run(onBus({"gdbus", "call", "--session", "--dest", "org.freedesktop.impl.portal.PermissionStore",
                      "--object-path", "/org/freedesktop/impl/portal/PermissionStore", "--method",
                      "org.freedesktop.impl.portal.PermissionStore.DeletePermission", "screenshot", "screenshot", ""}));
}

void PortalDesktop::countCalls() {
  monitor_ = &session_.start(onBus({"dbus-monitor", "--session",
                                    "type='method_call',interface='org.freedesktop.portal.Screenshot',member='"
                                    "Screenshot'"}));
  // The monitor announces itself once it listens.
  ASSERT_TRUE(monitor_->waitForOutput("NameAcquired")) << monitor_->stderrText();
}

size_t PortalDesktop::screenshotCalls() const {
  // Zero until countCalls has started the monitor.
  return monitor_ != nullptr ? occurrences(monitor_->stdoutText(), "member=Screenshot") : 0;
}

std::vector<std::string> PortalDesktop::onBus(std::vector<std::string> argv) const {
  // env takes leading NAME=value words as variables, so `argv` may itself begin with some: {"A=1",
  // "prog"} runs prog with both A and the bus address set.
  argv.insert(argv.begin(), {"env", "DBUS_SESSION_BUS_ADDRESS=" + address_});
  return argv;
}

bool PortalDesktop::hasOwner(const std::string &name) const {
  // gdbus prints (true,) or (false,). A call that fails prints neither on stdout and counts as not
  // owned, so waiting callers simply ask again.
  return session_
             .run(onBus({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                         "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name}))
             .out.find("true") != std::string::npos;
}
