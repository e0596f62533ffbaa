#include "PortalDesktop.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using std::chrono::seconds;

void PortalDesktop::start() {
  session_.start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_});
  ASSERT_TRUE(waitUntil([&] { return fs::exists(session_.runtimeDir() + "/portal-bus"); }));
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

void PortalDesktop::storeAnswer(const std::string &answer) const {
  const CommandResult stored =
      session_.run(onBus({"gdbus", "call", "--session", "--dest", "org.freedesktop.impl.portal.PermissionStore",
                          "--object-path", "/org/freedesktop/impl/portal/PermissionStore", "--method",
                          "org.freedesktop.impl.portal.PermissionStore.SetPermission", "screenshot", "true",
                          "screenshot", "", "['" + answer + "']"}));
  ASSERT_EQ(stored.exitCode, 0) << stored.err;
}

void PortalDesktop::countCalls() {
  monitor_ = &session_.start(onBus({"dbus-monitor", "--session",
                                    "type='method_call',interface='org.freedesktop.portal.Screenshot',member='"
                                    "Screenshot'"}));
  // The monitor announces itself once it listens.
  ASSERT_TRUE(monitor_->waitForOutput("NameAcquired")) << monitor_->stderrText();
}

size_t PortalDesktop::screenshotCalls() const {
  return monitor_ != nullptr ? occurrences(monitor_->stdoutText(), "member=Screenshot") : 0;
}

std::vector<std::string> PortalDesktop::onBus(std::vector<std::string> argv) const {
  argv.insert(argv.begin(), {"env", "DBUS_SESSION_BUS_ADDRESS=" + address_});
  return argv;
}

bool PortalDesktop::hasOwner(const std::string &name) const {
  return session_
             .run(onBus({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                         "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name}))
             .out.find("true") != std::string::npos;
}
