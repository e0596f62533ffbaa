// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11HotKeyService.h"

#include "platform/KeyCodes.h"
#include "platform/x11/QtXcbConnection.h"

#include "platform/linux/VirtualKeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QtDebug>
#include <X11/keysym.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

// Claims key combinations on the first screen's root window and calls one handler when any of them
// is pressed. A registration turns a key code into a keysym, then into the keycodes that carry it,
// and grabs each under four lock states; the resulting Grab is kept in a map under a numbered
// reference. Presses come back through Qt's native event filter, which compares keycode and masked
// modifier state with that map. Without an X connection no filter is installed, registration
// yields nothing and queries answer false.
struct Grab {
  std::vector<xcb_keycode_t> keycodes;
  uint16_t mask = 0;
  HotKeyID id;
};

// Control and shift map to their X namesakes, option to Mod1 and command to Mod4; other bits are
// dropped. Control with command gives 0x04 | 0x40 = 0x44.
uint16_t xModifiers(uint32_t carbon) {
  uint16_t mask = 0;
  if ((carbon & ShortcutModifiers::control) != 0) {
    mask |= XCB_MOD_MASK_CONTROL;
  }
  if ((carbon & ShortcutModifiers::shift) != 0) {
    mask |= XCB_MOD_MASK_SHIFT;
  }
  if ((carbon & ShortcutModifiers::option) != 0) {
    mask |= XCB_MOD_MASK_1;
  }
  if ((carbon & ShortcutModifiers::command) != 0) {
    mask |= XCB_MOD_MASK_4;
  }
  return mask;
}

// The state of a press also carries locks and mouse buttons, which must not affect the match:
// Control with Num Lock on Mod2 arrives as 0x14, and 0x14 & 0x4D leaves 0x04.
constexpr uint16_t relevantMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

} // namespace

class X11HotKeyService::Impl : public QAbstractNativeEventFilter {
public:
  Impl() {
    connection_ = qtXcbConnection();
    if (connection_ == nullptr) {
      qWarning() << "Global shortcuts need an X11 display; none are registered.";
      return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    symbols_ = xcb_key_symbols_alloc(connection_);
    // Looks Num_Lock up through symbols_, so the table has to be allocated first.
    numLockMask_ = findNumLockMask();
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  ~Impl() override {
    if (connection_ == nullptr) {
      return;
    }
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const auto &[ref, grab] : grabs_) {
      ungrab(grab, grab.keycodes.size());
    }
    xcb_flush(connection_);
    xcb_key_symbols_free(symbols_);
  }
  Impl(const Impl &) = delete;
  Impl &operator=(const Impl &) = delete;

  std::optional<HotKeyRef> add(uint32_t keyCode, uint32_t modifiers, HotKeyID id) {
    if (connection_ == nullptr) {
      return std::nullopt;
    }
    const auto keysym = VirtualKeys::keysymFor(keyCode);
    if (!keysym) {
      return std::nullopt;
    }
    Grab grab{keycodesFor(*keysym), xModifiers(modifiers), id};
    // The server lets a client grab again what it already holds, so it would not refuse a
    // duplicate; that has to be caught here.
    if (grab.keycodes.empty() || heldByUs(grab)) {
      return std::nullopt;
    }
    for (size_t i = 0; i < grab.keycodes.size(); ++i) {
      if (!grabOne(grab.keycodes[i], grab.mask)) {
        // Includes the keycode that failed, since some of its variants may have been granted: if
        // the second of three fails, i is 1 and two are released.
        ungrab(grab, i + 1);
        xcb_flush(connection_);
        return std::nullopt;
      }
    }
    const HotKeyRef ref = nextRef_++;
    grabs_.emplace(ref, std::move(grab));
    return ref;
  }

  void remove(HotKeyRef ref) {
    const auto entry = grabs_.find(ref);
    if (entry == grabs_.end()) {
      return;
    }
    ungrab(entry->second, entry->second.keycodes.size());
    xcb_flush(connection_);
    grabs_.erase(entry);
  }

  // Knows only this service's grabs; a combination held by another client still answers false.
  bool holds(uint32_t keyCode, uint32_t modifiers) const {
    if (connection_ == nullptr) {
      return false;
    }
    const auto keysym = VirtualKeys::keysymFor(keyCode);
    if (!keysym) {
      return false;
    }
    return heldByUs(Grab{keycodesFor(*keysym), xModifiers(modifiers), {}});
  }

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr * /*result*/) override {
    if (eventType != "xcb_generic_event_t") {
      return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS) {
      return false;
    }
    const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
    if (press->event != root_) {
      return false;
    }
    const uint16_t state = press->state & relevantMask;
    for (const auto &[ref, grab] : grabs_) {
      const bool keyMatches =
          std::find(grab.keycodes.begin(), grab.keycodes.end(), press->detail) != grab.keycodes.end();
      // Equality, not a subset test: Control+Shift does not fire a shortcut on Control alone.
      if (keyMatches && grab.mask == state) {
        // Copied because the handler may unregister this very shortcut, which destroys grab;
        // returning right after keeps the loop off the erased entry.
        const HotKeyID id = grab.id;
        if (handler_) {
          handler_(id);
        }
        return true;
      }
    }
    return false;
  }

  Handler handler_;

private:
  // One keysym can sit on several keys, so all are collected. The library's list ends with
  // XCB_NO_SYMBOL, is null when nothing matches, and is the caller's to free.
  std::vector<xcb_keycode_t> keycodesFor(uint32_t keysym) const {
    std::vector<xcb_keycode_t> keycodes;
    xcb_keycode_t *found = xcb_key_symbols_get_keycode(symbols_, keysym);
    for (xcb_keycode_t *k = found; k != nullptr && *k != XCB_NO_SYMBOL; ++k) {
      keycodes.push_back(*k);
    }
    std::free(found);
    return keycodes;
  }

  bool heldByUs(const Grab &candidate) const {
    for (const auto &[ref, grab] : grabs_) {
      if (grab.mask != candidate.mask) {
        continue;
      }
      for (xcb_keycode_t k : candidate.keycodes) {
        if (std::find(grab.keycodes.begin(), grab.keycodes.end(), k) != grab.keycodes.end()) {
          return true;
        }
      }
    }
    return false;
  }

  // For Control (0x04) and Num Lock on 0x10 these are 0x04, 0x06, 0x14 and 0x16. The server
  // matches modifiers exactly, so each lock state needs a grab of its own.
  std::array<uint16_t, 4> lockVariants(uint16_t mask) const {
    return {mask, static_cast<uint16_t>(mask | XCB_MOD_MASK_LOCK), static_cast<uint16_t>(mask | numLockMask_),
            static_cast<uint16_t>(mask | XCB_MOD_MASK_LOCK | numLockMask_)};
  }

  // All four lock variants, or none: another client holding any of them is a refusal.
  bool grabOne(xcb_keycode_t keycode, uint16_t mask) {
    std::vector<xcb_void_cookie_t> cookies;
    for (uint16_t variant : lockVariants(mask)) {
      cookies.push_back(
          xcb_grab_key_checked(connection_, 1, root_, variant, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool ok = true;
    for (const xcb_void_cookie_t cookie : cookies) {
      if (xcb_generic_error_t *error = xcb_request_check(connection_, cookie)) {
        ok = false;
        std::free(error);
      }
    }
    return ok;
  }

  // Releases the variants of the first `count` keycodes. A failed grab leaves only the
  // variants it did get, and ungrabbing a key we do not hold is harmless.
  void ungrab(const Grab &grab, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      for (uint16_t variant : lockVariants(grab.mask)) {
        xcb_ungrab_key(connection_, grab.keycodes[i], root_, variant);
      }
    }
  }

  uint16_t findNumLockMask() const {
    const std::vector<xcb_keycode_t> numLock = keycodesFor(XK_Num_Lock);
    xcb_get_modifier_mapping_reply_t *reply =
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
    if (reply == nullptr) {
      return XCB_MOD_MASK_2;
    }
    uint16_t mask = 0;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    // The mapping is eight rows of keycodes_per_modifier codes, with 0 for an empty slot. Num Lock
    // found in row 4 gives 1 << 4 = 0x10, which is Mod2; with no match Mod2 is assumed.
    for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
      for (int i = 0; i < perModifier; ++i) {
        const xcb_keycode_t code = codes[modifier * perModifier + i];
        if (code != 0 && std::find(numLock.begin(), numLock.end(), code) != numLock.end()) {
          mask = static_cast<uint16_t>(1U << modifier);
          break;
        }
      }
    }
    std::free(reply);
    return mask == 0 ? static_cast<uint16_t>(XCB_MOD_MASK_2) : mask;
  }

  xcb_connection_t *connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_key_symbols_t *symbols_ = nullptr;
  uint16_t numLockMask_ = XCB_MOD_MASK_2;
  std::map<HotKeyRef, Grab> grabs_;
  HotKeyRef nextRef_ = 1;
};

X11HotKeyService::X11HotKeyService() : impl_(std::make_unique<Impl>()) {}
X11HotKeyService::~X11HotKeyService() = default;

// Replaces the previous handler; a matching press with none set is still consumed.
void X11HotKeyService::installHandler(Handler handler) {
  impl_->handler_ = std::move(handler);
}

std::optional<HotKeyRef> X11HotKeyService::registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id) {
  return impl_->add(keyCode, modifiers, id);
}

void X11HotKeyService::unregisterHotKey(HotKeyRef ref) {
  impl_->remove(ref);
}

bool X11HotKeyService::isRegistered(uint32_t keyCode, uint32_t modifiers) const {
  return impl_->holds(keyCode, modifiers);
}
