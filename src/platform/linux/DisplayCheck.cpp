// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/DisplayCheck.h"

#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// An unset variable and an empty one both come back empty, so callers need only `isEmpty`.
QString variable(const char *name) {
  const char *value = std::getenv(name);
  return value ? QString::fromLocal8Bit(value) : QString();
}

// A Wayland display is a socket, named relative to XDG_RUNTIME_DIR unless absolute.
bool waylandAnswers(const QString &name) {
  QString path = name;
  if (!path.startsWith(QLatin1Char('/'))) {
    const QString runtime = variable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
      return false;
    }
    // For example, "wayland-0" with the runtime folder "/run/user/1000" gives
    // "/run/user/1000/wayland-0".
    path = runtime + QLatin1Char('/') + name;
  }
  const QByteArray encoded = path.toLocal8Bit();
  sockaddr_un address{};
  // A path as long as `sun_path` is refused as well, which leaves at least one byte of the zeroed
  // address to end the string.
  if (encoded.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, encoded.constData(), static_cast<size_t>(encoded.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  // Connecting, rather than looking for the file, tells a live display from a socket left behind
  // by one that has ended: the latter refuses.
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
  ::close(fd);
  return connected;
}

bool x11Answers(const QString &name) {
  // `xcb_connect` never returns null: a failure, including a refused authorization, shows only
  // through `xcb_connection_has_error`, and even a failed connection must be released with
  // `xcb_disconnect`.
  xcb_connection_t *connection = xcb_connect(name.toLocal8Bit().constData(), nullptr);
  const bool connected = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return connected;
}

} // namespace

std::optional<QString> unreachableDisplay() {
  const QString wayland = variable("WAYLAND_DISPLAY");
  const QString x11 = variable("DISPLAY");
  if (wayland.isEmpty() && x11.isEmpty()) {
    return QStringLiteral("No display to capture: neither WAYLAND_DISPLAY nor DISPLAY is set. Run vistel inside a "
                          "desktop session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to that session's.");
  }
  // One answering display is enough, and X is not contacted once Wayland has answered. An unset
  // name is skipped, since an empty Wayland name would resolve to the runtime folder itself.
  if ((!wayland.isEmpty() && waylandAnswers(wayland)) || (!x11.isEmpty() && x11Answers(x11))) {
    return std::nullopt;
  }
  // At least one variable is set by now, so the list is never empty. With both set, the message
  // names the two displays joined by " or ".
  QStringList named;
  if (!wayland.isEmpty()) {
    named << QStringLiteral("the Wayland display \"%1\" (WAYLAND_DISPLAY)").arg(wayland);
  }
  if (!x11.isEmpty()) {
    named << QStringLiteral("the X display \"%1\" (DISPLAY)").arg(x11);
  }
  return QStringLiteral("Cannot reach %1: check that the desktop session runs and that this shell belongs to it "
                        "(XDG_RUNTIME_DIR for Wayland, XAUTHORITY for X11).")
      .arg(named.join(QStringLiteral(" or ")));
}
