// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11Compositing.h"

#include <QCoreApplication>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

X11Compositing::X11Compositing(xcb_connection_t *connection, int screen) : connection_(connection) {
  // Screen 0 gives _NET_WM_CM_S0.
  const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
  xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  if (atom == nullptr) {
    return;
  }
  selection_ = atom->atom;
  std::free(atom);

  const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
  if (xfixes != nullptr && xfixes->present != 0) {
    // XFixes expects the client to state its version before other requests. The answer is not
    // used, but the reply still has to be freed.
    std::free(xcb_xfixes_query_version_reply(
        connection_, xcb_xfixes_query_version(connection_, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    // The server assigns each extension its first event code at run time. A nonzero value also
    // tells the destructor that the filter was installed.
    selectionNotify_ = static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Stops at the last screen when the number is too high, so roots.data stays valid: with one
    // screen, asking for 3 uses screen 0.
    for (int i = 0; i < screen && roots.rem > 1; ++i) {
      xcb_screen_next(&roots);
    }
    // The last two events report a manager that goes away without giving up the selection, for
    // instance by crashing.
    xcb_xfixes_select_selection_input(connection_, roots.data->root, selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  // Asked after subscribing, so a manager starting in between is not missed.
  xcb_get_selection_owner_reply_t *owner =
      xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
  active_ = owner != nullptr && owner->owner != XCB_NONE;
  std::free(owner);
}

X11Compositing::~X11Compositing() {
  if (selectionNotify_ != 0 && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

int X11Compositing::displayScreen() {
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr) {
    return 0;
  }
  const std::string text(display);
  const size_t colon = text.rfind(':');
  // The search starts at the last colon, so dots in a host name are passed over: "host.name:0.1"
  // gives 1, and "host.name:0" gives 0.
  const size_t dot = text.find('.', colon == std::string::npos ? 0 : colon);
  return dot == std::string::npos ? 0 : std::atoi(text.c_str() + dot + 1);
}

bool X11Compositing::nativeEventFilter(const QByteArray &eventType, void *message, qintptr * /*result*/) {
  if (eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto *event = static_cast<const xcb_generic_event_t *>(message);
  // The top bit marks events sent by another client and is masked off before comparing.
  if ((event->response_type & 0x7F) != selectionNotify_) {
    return false;
  }
  const auto *notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
  if (notify->selection != selection_) {
    return false;
  }
  // A destroyed window or closed client counts as inactive whatever owner the event names.
  const bool active = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != XCB_NONE;
  // When one manager takes over directly from another the state stays true and no signal is sent.
  if (active != active_) {
    active_ = active;
    Q_EMIT changed(active);
  }
  return false; // Qt follows the same selection for itself
}
