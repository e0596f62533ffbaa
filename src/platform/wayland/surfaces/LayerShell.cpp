// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/LayerShell.h"

#include "platform/wayland/client/WaylandConnection.h"
#include "platform/wayland/data/DataDevice.h"
#include "platform/wayland/surfaces/LayerKeyboard.h"
#include "platform/wayland/surfaces/LayerPanel.h"
#include "platform/wayland/surfaces/PointerEvents.h"

#include "wlr-layer-shell-unstable-v1-client-protocol.h"

#include <QImage>
#include <QMimeData>
#include <linux/input-event-codes.h>
#include <utility>
#include <wayland-client.h>
#include <wayland-cursor.h>

namespace {

// Turns one Wayland connection into a host for layer surfaces and hands the seat's input to the
// panels shown on them. connect() checks what the compositor offers, and the constructor then
// binds the globals and follows the seat's capabilities, making or dropping the keyboard and
// pointer as they come and go. Panels enter themselves with route() and leave with forget();
// between the two, the map from surface to panel decides who gets an event. The enter event's
// surface is remembered because motion, button and axis events name none, and a left press is
// remembered with its serial because a drag can start only from it.
constexpr int cursorSize = 24;

} // namespace

bool LayerShell::offeredBy(const WaylandConnection &connection, QString *why) {
  const auto fail = [why](const QString &text) {
    // A caller that passes no `why` still gets the answer, just not the reason.
    if (why != nullptr) {
      *why = text;
    }
    return false;
  };
  if (!connection.offers(zwlr_layer_shell_v1_interface.name) || connection.compositor() == nullptr ||
      connection.shm() == nullptr) {
    return fail(QStringLiteral("the Wayland compositor offers no layer shell"));
  }
  if (!connection.describesOutputs()) {
    return fail(QStringLiteral("the Wayland compositor does not tell where its outputs are (xdg-output)"));
  }
  return true;
}

std::unique_ptr<LayerShell> LayerShell::connect(std::shared_ptr<WaylandConnection> connection, QString *why) {
  // A null connection yields null without touching `why`, so a reason already put there by the
  // caller stays.
  if (connection == nullptr || !offeredBy(*connection, why)) {
    return nullptr;
  }
  return std::unique_ptr<LayerShell>(new LayerShell(std::move(connection)));
}

LayerShell::LayerShell(std::shared_ptr<WaylandConnection> connection)
    : connection_(std::move(connection)),
      layerShell_(connection_->bind(zwlr_layer_shell_v1_interface, 3, zwlr_layer_shell_v1_destroy)) {
  WaylandConnection &wayland = *connection_;
  if (wayland.seat() != nullptr) {
    // Without a seat or a data device manager dataDevice_ stays null, and drag() then does
    // nothing; the rest works without it.
    if (auto manager = wayland.bind(wl_data_device_manager_interface, 3, wl_data_device_manager_destroy)) {
      dataDevice_ = std::make_unique<DataDevice>(manager.release(), wayland.seat(), compositor(), shm());
    }
  }
  // A null name loads the default cursor theme. The load may fail, which showCursor() checks for.
  cursorTheme_ = {wl_cursor_theme_load(nullptr, cursorSize, shm()), wl_cursor_theme_destroy};
  cursorSurface_ = owned(wl_compositor_create_surface(compositor()), wl_surface_destroy);
  // Applies the capabilities known by now, then follows the signal; both go through the same
  // method, which leaves a device it already has alone.
  seatCapabilities(wayland.seatCapabilities());
  QObject::connect(&wayland, &WaylandConnection::seatCapabilitiesChanged, this, &LayerShell::seatCapabilities);
  wayland.watch();
  flush();
}

LayerShell::~LayerShell() {
  // The panels still shown let go of their surfaces while the connection is there.
  for (const auto &[surface, panel] : std::map(panels_)) {
    // The loop walks a copy of the map: forget() erases from panels_, so a panel that calls it
    // while unmapping would otherwise invalidate the iterator.
    panel->unmap();
  }
}

bool LayerShell::usable() const {
  return connection_->usable();
}

wl_compositor *LayerShell::compositor() const {
  return connection_->compositor();
}

wl_shm *LayerShell::shm() const {
  return connection_->shm();
}

const std::vector<std::unique_ptr<LayerShell::Output>> &LayerShell::outputs() const {
  return connection_->outputs();
}

void LayerShell::flush() {
  connection_->flush();
}

// Makes the keyboard once and keeps it while the seat has one, so a capability change that
// concerns only the pointer does not replace it.
void LayerShell::seatKeyboard(uint32_t capabilities) {
  const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (!hasKeyboard) {
    keyboard_.reset();
    return;
  }
  if (keyboard_ != nullptr) {
    return;
  }
  LayerKeyboard::Handlers handlers;
  handlers.key = [this](wl_surface *surface, QKeyEvent &event) {
    // Keys for a surface that is no longer routed are dropped.
    if (LayerPanel *panel = panelOf(surface)) {
      panel->key(event);
    }
  };
  // Every panel's pointer: the wheel over one may come with Ctrl held over another.
  handlers.modifiers = [this](Qt::KeyboardModifiers modifiers) {
    for (const auto &[surface, panel] : panels_) {
      panel->pointer().setModifiers(modifiers);
    }
  };
  keyboard_ = std::make_unique<LayerKeyboard>(connection_->seat(), std::move(handlers));
}

void LayerShell::seatCapabilities(uint32_t capabilities) {
  seatKeyboard(capabilities);
  const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  // Nothing changed for the pointer: a second wl_pointer here would replace the one in use.
  if (hasPointer == (pointer_ != nullptr)) {
    return;
  }
  if (!hasPointer) {
    pointer_.reset();
    return;
  }
  pointer_ = owned(wl_seat_get_pointer(connection_->seat()), wl_pointer_destroy, wl_pointer_release,
                   WL_POINTER_RELEASE_SINCE_VERSION);
  // Static because libwayland keeps the address of the listener, not a copy. The handlers stand in
  // the protocol's order, and the unused ones are empty functions since libwayland aborts on an
  // event whose handler is null.
  static const wl_pointer_listener pointerListener{
      // enter
      [](void *data, wl_pointer *, uint32_t serial, wl_surface *surface, wl_fixed_t x, wl_fixed_t y) {
        auto *self = static_cast<LayerShell *>(data);
        // Set even when the surface has no panel, so that later events are not credited to the
        // panel entered before.
        self->pointerFocus_ = surface;
        self->pointerAt_ = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
        if (LayerPanel *panel = self->panelOf(surface)) {
          // The protocol leaves the cursor undefined after an enter until the client sets it, and
          // wants this event's serial for that.
          self->showCursor(serial);
          panel->pointer().entered(self->pointerAt_);
        }
      },
      // leave
      [](void *data, wl_pointer *, uint32_t, wl_surface *surface) {
        auto *self = static_cast<LayerShell *>(data);
        self->pointerFocus_ = nullptr;
        // The press ends with the leave, so a drag asked for afterwards is refused.
        self->pressedOn_ = nullptr;
        if (LayerPanel *panel = self->panelOf(surface)) {
          panel->pointer().left();
          panel->pointerLeft();
        }
      },
      // motion
      [](void *data, wl_pointer *, uint32_t, wl_fixed_t x, wl_fixed_t y) {
        auto *self = static_cast<LayerShell *>(data);
        self->pointerAt_ = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
        if (LayerPanel *panel = self->panelOf(self->pointerFocus_)) {
          panel->pointer().moved(self->pointerAt_);
        }
      },
      // button
      [](void *data, wl_pointer *, uint32_t serial, uint32_t time, uint32_t button, uint32_t state) {
        auto *self = static_cast<LayerShell *>(data);
        if (button == BTN_LEFT) {
          const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
          // Only the left button touches the press: a right click while the left is held keeps the
          // drag possible, and the left release ends it.
          self->pressedOn_ = pressed ? self->pointerFocus_ : nullptr;
          self->pressSerial_ = pressed ? serial : 0;
        }
        const Qt::MouseButton which = PointerEvents::button(button);
        // A button without a Qt counterpart reaches no panel, and so does not take the keyboard
        // either.
        if (LayerPanel *panel = self->panelOf(self->pointerFocus_); panel != nullptr && which != Qt::NoButton) {
          if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
            // Asks for the keyboard before the widget sees the press.
            panel->pointerPressed();
          }
          panel->pointer().button(self->pointerAt_, which, state == WL_POINTER_BUTTON_STATE_PRESSED, time);
        }
      },
      // axis
      [](void *data, wl_pointer *, uint32_t, uint32_t axis, wl_fixed_t value) {
        auto *self = static_cast<LayerShell *>(data);
        if (LayerPanel *panel = self->panelOf(self->pointerFocus_)) {
          // A value of 15 on the vertical axis becomes an angle delta of (0, -180).
          panel->pointer().wheel(self->pointerAt_, PointerEvents::angleDelta(axis, wl_fixed_to_double(value)));
        }
      },
      [](void *, wl_pointer *) {},                     // frame
      [](void *, wl_pointer *, uint32_t) {},           // axis_source
      [](void *, wl_pointer *, uint32_t, uint32_t) {}, // axis_stop
      [](void *, wl_pointer *, uint32_t, int32_t) {},  // axis_discrete
      [](void *, wl_pointer *, uint32_t, int32_t) {},  // axis_value120
#ifdef WL_POINTER_AXIS_RELATIVE_DIRECTION_SINCE_VERSION
      [](void *, wl_pointer *, uint32_t, uint32_t) {}, // axis_relative_direction (wayland 1.22)
#endif
  };
  wl_pointer_add_listener(pointer_.get(), &pointerListener, this);
}

void LayerShell::showCursor(uint32_t serial) {
  if (cursorTheme_ == nullptr || pointer_ == nullptr) {
    return;
  }
  // Themes differ in what they call the arrow, so a second name is tried before giving up.
  wl_cursor *cursor = wl_cursor_theme_get_cursor(cursorTheme_.get(), "left_ptr");
  if (cursor == nullptr) {
    cursor = wl_cursor_theme_get_cursor(cursorTheme_.get(), "default");
  }
  if (cursor == nullptr || cursor->image_count == 0) {
    return;
  }
  // Only the first image is used, so an animated cursor stands still. Its buffer belongs to the
  // theme and must not be destroyed here.
  wl_cursor_image *image = cursor->images[0];
  wl_buffer *buffer = wl_cursor_image_get_buffer(image);
  wl_surface *surface = cursorSurface_.get();
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, int32_t(image->width), int32_t(image->height));
  wl_surface_commit(surface);
  wl_pointer_set_cursor(pointer_.get(), serial, surface, int32_t(image->hotspot_x), int32_t(image->hotspot_y));
}

void LayerShell::route(wl_surface *surface, LayerPanel *panel) {
  panels_[surface] = panel;
}

void LayerShell::forget(wl_surface *surface) {
  panels_.erase(surface);
  // Clears the remembered pointers too, since a later surface could be allocated at the same
  // address and be taken for this one.
  if (pointerFocus_ == surface) {
    pointerFocus_ = nullptr;
  }
  if (pressedOn_ == surface) {
    pressedOn_ = nullptr;
  }
}

void LayerShell::drag(wl_surface *surface, std::unique_ptr<QMimeData> data, const QImage &icon, int scale) {
  // The null test matters on its own: with no button held pressedOn_ is null as well, and a null
  // surface would match it.
  if (dataDevice_ == nullptr || surface == nullptr || surface != pressedOn_ || !usable()) {
    return;
  }
  // One press starts at most one drag; the next needs a new press. The serial stays, as it is what
  // ties the drag to that press.
  pressedOn_ = nullptr;
  dataDevice_->drag(surface, pressSerial_, std::move(data), icon, scale);
  flush();
}

LayerPanel *LayerShell::panelOf(wl_surface *surface) const {
  const auto found = panels_.find(surface);
  return found == panels_.end() ? nullptr : found->second;
}
