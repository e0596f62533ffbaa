// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11WindowList.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/x11/EwmhConnection.h"
#include "platform/x11/QtXcbConnection.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

namespace {

// Lists the windows visible on an X display, front to back, with owner, title, opacity, layer and
// framed bounds. The stacking order is fetched first, then the requests for all windows are sent,
// and only then are the replies read and turned into records, which keeps the waiting short.
// Windows that are hidden, unmapped, input-only or on another desktop are left out after their
// replies have been taken. XCB replies are allocated with malloc, so the holder here frees them on
// every way out; it cannot be copied, as that would free a reply twice.
template <class Reply> struct Freed {
  Reply *reply = nullptr;
  explicit Freed(Reply *r) : reply(r) {}
  ~Freed() { std::free(reply); }
  Freed(const Freed &) = delete;
  Freed &operator=(const Freed &) = delete;
  Reply *operator->() const { return reply; }
  explicit operator bool() const { return reply != nullptr; }
};

// EWMH's value for a window shown on every desktop. It also stands for an unknown current or
// window desktop, which turns the desktop filter off.
constexpr uint32_t allDesktops = 0xFFFFFFFF;

// The requests for one window, sent together so the whole list costs one round trip.
struct Pending {
  xcb_window_t window = 0;
  xcb_get_window_attributes_cookie_t attributes{};
  xcb_get_geometry_cookie_t geometry{};
  xcb_translate_coordinates_cookie_t origin{};
  xcb_get_property_cookie_t pid{};
  xcb_get_property_cookie_t netName{};
  xcb_get_property_cookie_t name{};
  xcb_get_property_cookie_t windowClass{};
  xcb_get_property_cookie_t state{};
  xcb_get_property_cookie_t type{};
  xcb_get_property_cookie_t extents{};
  xcb_get_property_cookie_t desktop{};
  xcb_get_property_cookie_t opacity{};
  // Set only where the server can name client processes; otherwise no request was sent and there
  // is no reply to take.
  std::optional<xcb_res_query_client_ids_cookie_t> client;
};

// Reads the name the kernel keeps for a process, without its trailing newline. Linux cuts it to 15
// bytes. Empty when the process is gone or the file cannot be read.
QString processName(uint32_t pid) {
  QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
  if (!comm.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

} // namespace

// Keeps the connection and what was learned about the server once, so that each listing asks only
// about windows.
class X11WindowList::Impl {
public:
  Impl() : connection_(qtXcbConnection()), ewmh_(connection_) {
    // With EWMH not ready nothing more is asked, and list() returns no value.
    if (!ewmh_.ready()) {
      return;
    }
    // 22 is the length of the name. The 0 has the atom created if nobody has used it yet, so it
    // stays right for windows that set the property later.
    const auto opacity = xcb_intern_atom(connection_, 0, 22, "_NET_WM_WINDOW_OPACITY");
    if (Freed reply{xcb_intern_atom_reply(connection_, opacity, nullptr)}) {
      opacityAtom_ = reply->atom;
    }
    resources_ = hasClientIds();
  }
  Impl(const Impl &) = delete;
  Impl &operator=(const Impl &) = delete;

  // No value means the list could not be obtained; an empty vector means that no window qualified.
  std::optional<std::vector<WindowRecord>> list() {
    if (!ewmh_.ready()) {
      return std::nullopt;
    }
    std::vector<xcb_window_t> stack; // bottom to top
    if (!clientStack(stack)) {
      return std::nullopt;
    }
    uint32_t currentDesktop = allDesktops;
    // Sent ahead of the window requests but read after them, so it needs no round trip of its own.
    const auto desktopCookie = xcb_ewmh_get_current_desktop(&ewmh_, 0);
    std::vector<Pending> pending;
    pending.reserve(stack.size());
    // Walked backwards: the stack runs bottom to top, the records front to back.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      pending.push_back(request(*it));
    }
    // On failure the unknown value is put back, and windows of all desktops are kept.
    if (xcb_ewmh_get_current_desktop_reply(&ewmh_, desktopCookie, &currentDesktop, nullptr) == 0) {
      currentDesktop = allDesktops;
    }
    std::vector<WindowRecord> records;
    for (Pending &p : pending) {
      if (auto record = collect(p, currentDesktop)) {
        records.push_back(std::move(*record));
      }
    }
    return records;
  }

private:
  bool clientStack(std::vector<xcb_window_t> &stack) {
    xcb_ewmh_get_windows_reply_t clients;
    if (xcb_ewmh_get_client_list_stacking_reply(&ewmh_, xcb_ewmh_get_client_list_stacking(&ewmh_, 0), &clients,
                                                nullptr) != 0) {
      // Copied first, since the wipe frees the array that clients points to.
      stack.assign(clients.windows, clients.windows + clients.windows_len);
      xcb_ewmh_get_windows_reply_wipe(&clients);
      return true;
    }
    // No window manager keeps a list: the root's children, bottom to top.
    const xcb_window_t root = ewmh_.screens[0]->root;
    // The children are stored inside the reply, which must live until they are copied.
    Freed tree{xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr)};
    if (!tree) {
      return false;
    }
    const xcb_window_t *children = xcb_query_tree_children(tree.reply);
    stack.assign(children, children + xcb_query_tree_children_length(tree.reply));
    return true;
  }

  // Only sends. Each cookie must be answered in collect(); waiting for a reply here would cost a
  // round trip per window.
  Pending request(xcb_window_t window) {
    xcb_connection_t *c = connection_;
    Pending p;
    p.window = window;
    p.attributes = xcb_get_window_attributes(c, window);
    p.geometry = xcb_get_geometry(c, window);
    // The geometry's own position is relative to the parent, often a decoration frame, so the
    // window's 0,0 is translated to root coordinates instead.
    p.origin = xcb_translate_coordinates(c, window, ewmh_.screens[0]->root, 0, 0);
    p.pid = xcb_ewmh_get_wm_pid(&ewmh_, window);
    p.netName = xcb_ewmh_get_wm_name(&ewmh_, window);
    p.name = xcb_icccm_get_wm_name(c, window);
    p.windowClass = xcb_icccm_get_wm_class(c, window);
    p.state = xcb_ewmh_get_wm_state(&ewmh_, window);
    p.type = xcb_ewmh_get_wm_window_type(&ewmh_, window);
    p.extents = xcb_ewmh_get_frame_extents(&ewmh_, window);
    p.desktop = xcb_ewmh_get_wm_desktop(&ewmh_, window);
    // The length counts 32-bit units: one cardinal is asked for.
    p.opacity = xcb_get_property(c, 0, window, opacityAtom_, XCB_ATOM_CARDINAL, 0, 1);
    if (resources_) {
      // Where the window names no process, the server says which local process owns it.
      const xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
      p.client = xcb_res_query_client_ids(c, 1, &spec);
    }
    return p;
  }

  // X-Resource 1.2 and later answers which process a client runs in.
  bool hasClientIds() {
    // XCB shuts the connection down when a request is sent for an extension the server lacks, so
    // presence is tested first.
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection_, &xcb_res_id);
    if (extension == nullptr || extension->present == 0) {
      return false;
    }
    Freed version{xcb_res_query_version_reply(connection_, xcb_res_query_version(connection_, 1, 2), nullptr)};
    // 1.2, 1.3 and 2.0 pass; 1.0 does not.
    return version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
  }

  // No value when nothing was asked, the request failed or the server named no local process.
  std::optional<uint32_t> clientPID(const std::optional<xcb_res_query_client_ids_cookie_t> &cookie) {
    if (!cookie) {
      return std::nullopt;
    }
    Freed reply{xcb_res_query_client_ids_reply(connection_, *cookie, nullptr)};
    if (!reply) {
      return std::nullopt;
    }
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply.reply); it.rem > 0; xcb_res_client_id_value_next(&it)) {
      // The value's length is in 32-bit units, and a process id takes exactly one.
      if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
          xcb_res_client_id_value_value_length(it.data) == 1) {
        return *xcb_res_client_id_value_value(it.data);
      }
    }
    return std::nullopt;
  }

  // Takes every reply (so none is left behind) and builds the record of a window on screen.
  std::optional<WindowRecord> collect(Pending &p, uint32_t currentDesktop) {
    xcb_connection_t *c = connection_;
    Freed attributes{xcb_get_window_attributes_reply(c, p.attributes, nullptr)};
    Freed geometry{xcb_get_geometry_reply(c, p.geometry, nullptr)};
    Freed origin{xcb_translate_coordinates_reply(c, p.origin, nullptr)};
    uint32_t pid = 0;
    bool hasPID = xcb_ewmh_get_wm_pid_reply(&ewmh_, p.pid, &pid, nullptr) != 0;
    // The reply is taken even if the window names its process, so that it does not stay queued;
    // the window's own property wins.
    if (const std::optional<uint32_t> client = clientPID(p.client); client && !hasPID) {
      pid = *client;
      hasPID = true;
    }
    std::optional<QString> title = utf8Name(p.netName);
    std::optional<QString> plainTitle = textName(p.name);
    std::optional<QString> className = windowClass(p.windowClass);
    xcb_ewmh_get_atoms_reply_t state{};
    const bool hasState = xcb_ewmh_get_wm_state_reply(&ewmh_, p.state, &state, nullptr) != 0;
    xcb_ewmh_get_atoms_reply_t type{};
    const bool hasType = xcb_ewmh_get_wm_window_type_reply(&ewmh_, p.type, &type, nullptr) != 0;
    xcb_ewmh_get_extents_reply_t extents{};
    const bool hasExtents = xcb_ewmh_get_frame_extents_reply(&ewmh_, p.extents, &extents, nullptr) != 0;
    uint32_t desktop = allDesktops;
    const bool hasDesktop = xcb_ewmh_get_wm_desktop_reply(&ewmh_, p.desktop, &desktop, nullptr) != 0;
    Freed opacity{xcb_get_property_reply(c, p.opacity, nullptr)};

    bool hidden = false;
    // The lists are filled in, and may be wiped, only after a successful reply. The search comes
    // before the wipe, which frees the atoms.
    if (hasState) {
      hidden = std::find(state.atoms, state.atoms + state.atoms_len, ewmh_._NET_WM_STATE_HIDDEN) !=
               state.atoms + state.atoms_len;
      xcb_ewmh_get_atoms_reply_wipe(&state);
    }
    int64_t layer = 0;
    if (hasType) {
      layer = layerOf(type);
      xcb_ewmh_get_atoms_reply_wipe(&type);
    }

    // Only what is on screen now: mapped, not minimised, on the current desktop.
    if (!attributes || !geometry || !origin || attributes->map_state != XCB_MAP_STATE_VIEWABLE || hidden) {
      return std::nullopt;
    }
    // Dropped only if both desktops are known and differ: a window on 2 goes while 0 is current,
    // but one marked for all desktops stays.
    if (hasDesktop && desktop != allDesktops && currentDesktop != allDesktops && desktop != currentDesktop) {
      return std::nullopt;
    }
    // Input-only windows have no pixels, so there is nothing of them to see.
    if (attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
      return std::nullopt;
    }
    // These windows bypass the window manager, so this outranks the layer from the type: a tooltip
    // moves from 101 to 1000.
    if (attributes->override_redirect != 0) {
      layer = overrideRedirectLayer;
    }

    WindowRecord record;
    record.layer = layer;
    if (hasPID) {
      record.ownerPID = pid;
    }
    record.number = p.window;
    // A missing property still yields a reply, but with format 0 and no data; alpha then keeps its
    // default.
    if (opacity && opacity->format == 32 && xcb_get_property_value_length(opacity.reply) >= 4) {
      const uint32_t value = *static_cast<const uint32_t *>(xcb_get_property_value(opacity.reply));
      // The full 32-bit range maps to 0 through 1: 0x7FFFFFFF gives about 0.5.
      record.alpha = static_cast<double>(value) / 0xFFFFFFFFU;
    }
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // Without extents the margins stay 0 and the bounds are those of the bare window.
    if (hasExtents) {
      left = extents.left;
      top = extents.top;
      right = extents.right;
      bottom = extents.bottom;
    }
    // Grows the client area by its decorations. An 800x600 client at 105,130 with margins of 5
    // left, right and bottom and 30 on top gives 100,100 sized 810x635.
    const QRectF rootRect(origin->dst_x - left, origin->dst_y - top, geometry->width + left + right,
                          geometry->height + top + bottom);
    record.bounds = toGlobal(rootRect);
    // The UTF-8 title wins whenever it is set, even if it is empty.
    record.name = title ? title : plainTitle;
    // The class name comes first, then the process name; with neither, the owner's name stays
    // unset.
    if (className && !className->isEmpty()) {
      record.ownerName = className;
    } else if (hasPID) {
      const QString process = processName(pid);
      if (!process.isEmpty()) {
        record.ownerName = process;
      }
    }
    return record;
  }

  // The first known type decides, since a window lists its types in order of preference. Unknown
  // atoms are skipped: an unknown one followed by DOCK gives 20, while NORMAL followed by DOCK
  // gives 0.
  int64_t layerOf(const xcb_ewmh_get_atoms_reply_t &type) const {
    for (uint32_t i = 0; i < type.atoms_len; ++i) {
      const xcb_atom_t atom = type.atoms[i];
      if (atom == ewmh_._NET_WM_WINDOW_TYPE_DESKTOP) {
        return desktopLayer;
      }
      if (atom == ewmh_._NET_WM_WINDOW_TYPE_DOCK) {
        return dockLayer;
      }
      if (atom == ewmh_._NET_WM_WINDOW_TYPE_MENU || atom == ewmh_._NET_WM_WINDOW_TYPE_DROPDOWN_MENU ||
          atom == ewmh_._NET_WM_WINDOW_TYPE_POPUP_MENU || atom == ewmh_._NET_WM_WINDOW_TYPE_TOOLTIP ||
          atom == ewmh_._NET_WM_WINDOW_TYPE_NOTIFICATION || atom == ewmh_._NET_WM_WINDOW_TYPE_COMBO ||
          atom == ewmh_._NET_WM_WINDOW_TYPE_DND) {
        return popUpLayer;
      }
      if (atom == ewmh_._NET_WM_WINDOW_TYPE_NORMAL || atom == ewmh_._NET_WM_WINDOW_TYPE_DIALOG ||
          atom == ewmh_._NET_WM_WINDOW_TYPE_UTILITY || atom == ewmh_._NET_WM_WINDOW_TYPE_TOOLBAR ||
          atom == ewmh_._NET_WM_WINDOW_TYPE_SPLASH) {
        return 0;
      }
    }
    return 0;
  }

  // Root pixels to global points.
  static QRectF toGlobal(const QRectF &rootRect) {
    // At a ratio of 2, a root rectangle at 200,100 sized 1620x1270 becomes 100,50 sized 810x635
    // before the conversion to global space. Without a primary screen the ratio is 1.
    const QScreen *primary = QGuiApplication::primaryScreen();
    const double scale = primary != nullptr ? primary->devicePixelRatio() : 1.0;
    return GlobalSpace::current().toGlobal(
        QRectF(rootRect.x() / scale, rootRect.y() / scale, rootRect.width() / scale, rootRect.height() / scale));
  }

  std::optional<QString> utf8Name(xcb_get_property_cookie_t cookie) {
    xcb_ewmh_get_utf8_strings_reply_t name{};
    if (xcb_ewmh_get_wm_name_reply(&ewmh_, cookie, &name, nullptr) == 0) {
      return std::nullopt;
    }
    // The length is passed because property text need not end in a zero byte. The copy is made
    // before the wipe frees it.
    QString text = QString::fromUtf8(name.strings, static_cast<qsizetype>(name.strings_len));
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return text;
  }

  std::optional<QString> textName(xcb_get_property_cookie_t cookie) {
    xcb_icccm_get_text_property_reply_t name{};
    if (xcb_icccm_get_wm_name_reply(connection_, cookie, &name, nullptr) == 0) {
      return std::nullopt;
    }
    // The property carries its own encoding; whatever is not marked as UTF-8 is read as Latin-1.
    QString text = name.encoding == ewmh_.UTF8_STRING
                       ? QString::fromUtf8(name.name, static_cast<qsizetype>(name.name_len))
                       : QString::fromLatin1(name.name, static_cast<qsizetype>(name.name_len));
    xcb_icccm_get_text_property_reply_wipe(&name);
    return text;
  }

  // The application's name: the class half of WM_CLASS ("XTerm"), else its instance half.
  std::optional<QString> windowClass(xcb_get_property_cookie_t cookie) {
    xcb_icccm_get_wm_class_reply_t reply{};
    if (xcb_icccm_get_wm_class_reply(connection_, cookie, &reply, nullptr) == 0) {
      return std::nullopt;
    }
    QString name = QString::fromLocal8Bit(reply.class_name);
    if (name.isEmpty()) {
      name = QString::fromLocal8Bit(reply.instance_name);
    }
    // Both names point into the reply, so the wipe waits until the chosen one has been converted.
    xcb_icccm_get_wm_class_reply_wipe(&reply);
    return name;
  }

  // Must stay declared before ewmh_, whose initialiser uses it.
  xcb_connection_t *connection_ = nullptr;
  EwmhConnection ewmh_;
  // Stays none if the atom could not be had; the opacity requests then fail and each window keeps
  // the default alpha.
  xcb_atom_t opacityAtom_ = XCB_ATOM_NONE;
  bool resources_ = false;
};

X11WindowList::X11WindowList() : impl_(std::make_unique<Impl>()) {}
X11WindowList::~X11WindowList() = default;

std::optional<std::vector<WindowRecord>> X11WindowList::onScreenWindows() const {
  return impl_->list();
}

// Comparable with a record's ownerPID, to tell this program's own windows from others.
int64_t X11WindowList::ownProcessID() const {
  return getpid();
}
