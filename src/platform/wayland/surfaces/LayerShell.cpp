// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/LayerShell.h"

#include "platform/wayland/client/BoundedRoundtrip.h"
#include "platform/wayland/data/DataDevice.h"
#include "platform/wayland/surfaces/LayerPanel.h"
#include "platform/wayland/surfaces/PointerEvents.h"

#include "platform/wayland/surfaces/LayerShellProtocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include <QImage>
#include <QMimeData>
#include <QSocketNotifier>
#include <cstring>
#include <linux/input-event-codes.h>
#include <utility>
#include <wayland-client.h>
#include <wayland-cursor.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds connectTimeout{5000};
constexpr int cursorSize = 24;

template <typename T>
T *bind(wl_registry *registry, uint32_t name, const wl_interface *interface, uint32_t offered, uint32_t wanted) {
  return static_cast<T *>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

} // namespace

std::unique_ptr<LayerShell> LayerShell::connect(QString *why) {
  std::unique_ptr<LayerShell> shell(new LayerShell);
  if (!shell->start(why)) {
    return nullptr;
  }
  return shell;
}

bool LayerShell::start(QString *why) {
  const auto fail = [why](const QString &text) {
    if (why != nullptr) {
      *why = text;
    }
    return false;
  };
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    return fail(QStringLiteral("no Wayland compositor answers"));
  }
  registry_ = wl_display_get_registry(display_);
  static const wl_registry_listener registryListener{
      [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
        auto *self = static_cast<LayerShell *>(data);
        if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
          self->compositor_ = bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
        } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
          self->shm_ = bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
        } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
          self->layerShell_ = bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 3);
        } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
          self->xdgOutputs_ =
              bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version, 2);
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
          self->seat_ = bind<wl_seat>(registry, name, &wl_seat_interface, version, 5);
          static const wl_seat_listener seatListener{[](void *seatData, wl_seat *, uint32_t capabilities) {
                                                       static_cast<LayerShell *>(seatData)->seatCapabilities(
                                                           capabilities);
                                                     },
                                                     [](void *, wl_seat *, const char *) {}};
          wl_seat_add_listener(self->seat_, &seatListener, self);
        } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
          self->addOutput(name, version);
        } else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
          self->dataDeviceManager_ =
              bind<wl_data_device_manager>(registry, name, &wl_data_device_manager_interface, version, 3);
        }
      },
      [](void *data, wl_registry *, uint32_t name) {
        auto *self = static_cast<LayerShell *>(data);
        std::erase_if(self->outputs_, [name](const std::unique_ptr<Output> &output) {
          if (output->globalName != name) {
            return false;
          }
          if (output->xdgOutput != nullptr) {
            zxdg_output_v1_destroy(output->xdgOutput);
          }
          wl_output_destroy(output->output);
          return true;
        });
      }};
  wl_registry_add_listener(registry_, &registryListener, this);
  const Clock::time_point deadline = Clock::now() + connectTimeout;
  // The globals, then what the outputs and the seat say about themselves.
  if (!boundedRoundtrip(display_, deadline) || !boundedRoundtrip(display_, deadline)) {
    return fail(QStringLiteral("the Wayland compositor did not answer"));
  }
  if (layerShell_ == nullptr || compositor_ == nullptr || shm_ == nullptr) {
    return fail(QStringLiteral("the Wayland compositor offers no layer shell"));
  }
  if (xdgOutputs_ == nullptr) {
    return fail(QStringLiteral("the Wayland compositor does not tell where its outputs are (xdg-output)"));
  }
  if (dataDeviceManager_ != nullptr && seat_ != nullptr) {
    dataDevice_ = std::make_unique<DataDevice>(std::exchange(dataDeviceManager_, nullptr), seat_, compositor_, shm_);
  }
  cursorTheme_ = wl_cursor_theme_load(nullptr, cursorSize, shm_);
  cursorSurface_ = wl_compositor_create_surface(compositor_);
  notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
  QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
  flush();
  return true;
}

LayerShell::~LayerShell() {
  // The panels still shown let go of their surfaces while the connection is there.
  for (const auto &[surface, panel] : std::map(panels_)) {
    panel->unmap();
  }
  delete notifier_;
  dataDevice_.reset();
  if (dataDeviceManager_ != nullptr) {
    wl_data_device_manager_destroy(dataDeviceManager_);
  }
  for (const auto &output : outputs_) {
    if (output->xdgOutput != nullptr) {
      zxdg_output_v1_destroy(output->xdgOutput);
    }
    wl_output_destroy(output->output);
  }
  if (cursorSurface_ != nullptr) {
    wl_surface_destroy(cursorSurface_);
  }
  if (cursorTheme_ != nullptr) {
    wl_cursor_theme_destroy(cursorTheme_);
  }
  if (pointer_ != nullptr) {
    wl_pointer_destroy(pointer_);
  }
  if (seat_ != nullptr) {
    wl_seat_destroy(seat_);
  }
  if (xdgOutputs_ != nullptr) {
    zxdg_output_manager_v1_destroy(xdgOutputs_);
  }
  if (layerShell_ != nullptr) {
    zwlr_layer_shell_v1_destroy(layerShell_);
  }
  if (shm_ != nullptr) {
    wl_shm_destroy(shm_);
  }
  if (compositor_ != nullptr) {
    wl_compositor_destroy(compositor_);
  }
  if (registry_ != nullptr) {
    wl_registry_destroy(registry_);
  }
  if (display_ != nullptr) {
    wl_display_disconnect(display_);
  }
}

bool LayerShell::usable() const {
  return display_ != nullptr && wl_display_get_error(display_) == 0;
}

void LayerShell::flush() {
  if (usable()) {
    wl_display_flush(display_);
  }
}

void LayerShell::readEvents() {
  if (!usable() || wl_display_dispatch(display_) < 0) {
    // The compositor went away: nothing more will come over this connection.
    notifier_->setEnabled(false);
    return;
  }
  flush();
}

void LayerShell::addOutput(uint32_t globalName, uint32_t version) {
  auto entry = std::make_unique<Output>();
  entry->globalName = globalName;
  entry->output = bind<wl_output>(registry_, globalName, &wl_output_interface, version, 2);
  static const wl_output_listener outputListener{
      [](void *, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *, const char *, int32_t) {},
      [](void *, wl_output *, uint32_t, int32_t, int32_t, int32_t) {},
      [](void *, wl_output *) {},
      [](void *data, wl_output *, int32_t factor) { static_cast<Output *>(data)->scale = std::max(1, factor); },
      [](void *, wl_output *, const char *) {},
      [](void *, wl_output *, const char *) {}};
  wl_output_add_listener(entry->output, &outputListener, entry.get());
  if (xdgOutputs_ != nullptr) {
    entry->xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, entry->output);
    static const zxdg_output_v1_listener xdgListener{
        [](void *data, zxdg_output_v1 *, int32_t x, int32_t y) { static_cast<Output *>(data)->logical.moveTo(x, y); },
        [](void *data, zxdg_output_v1 *, int32_t width, int32_t height) {
          static_cast<Output *>(data)->logical.setSize(QSize(width, height));
        },
        [](void *, zxdg_output_v1 *) {},
        [](void *data, zxdg_output_v1 *, const char *name) {
          static_cast<Output *>(data)->name = QString::fromUtf8(name);
        },
        [](void *, zxdg_output_v1 *, const char *) {}};
    zxdg_output_v1_add_listener(entry->xdgOutput, &xdgListener, entry.get());
  }
  outputs_.push_back(std::move(entry));
}

void LayerShell::seatCapabilities(uint32_t capabilities) {
  const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (hasPointer == (pointer_ != nullptr)) {
    return;
  }
  if (!hasPointer) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    return;
  }
  pointer_ = wl_seat_get_pointer(seat_);
  static const wl_pointer_listener pointerListener{
      // enter
      [](void *data, wl_pointer *, uint32_t serial, wl_surface *surface, wl_fixed_t x, wl_fixed_t y) {
        auto *self = static_cast<LayerShell *>(data);
        self->pointerFocus_ = surface;
        self->pointerAt_ = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
        if (LayerPanel *panel = self->panelOf(surface)) {
          self->showCursor(serial);
          panel->pointer().entered(self->pointerAt_);
        }
      },
      // leave
      [](void *data, wl_pointer *, uint32_t, wl_surface *surface) {
        auto *self = static_cast<LayerShell *>(data);
        self->pointerFocus_ = nullptr;
        self->pressedOn_ = nullptr;
        if (LayerPanel *panel = self->panelOf(surface)) {
          panel->pointer().left();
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
      [](void *data, wl_pointer *, uint32_t serial, uint32_t, uint32_t button, uint32_t state) {
        auto *self = static_cast<LayerShell *>(data);
        if (button == BTN_LEFT) {
          const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
          self->pressedOn_ = pressed ? self->pointerFocus_ : nullptr;
          self->pressSerial_ = pressed ? serial : 0;
        }
        const Qt::MouseButton which = PointerEvents::button(button);
        if (LayerPanel *panel = self->panelOf(self->pointerFocus_); panel != nullptr && which != Qt::NoButton) {
          panel->pointer().button(self->pointerAt_, which, state == WL_POINTER_BUTTON_STATE_PRESSED);
        }
      },
      // axis
      [](void *data, wl_pointer *, uint32_t, uint32_t axis, wl_fixed_t value) {
        auto *self = static_cast<LayerShell *>(data);
        if (LayerPanel *panel = self->panelOf(self->pointerFocus_)) {
          panel->pointer().wheel(self->pointerAt_, PointerEvents::angleDelta(axis, wl_fixed_to_double(value)));
        }
      },
      [](void *, wl_pointer *) {},                     // frame
      [](void *, wl_pointer *, uint32_t) {},           // axis_source
      [](void *, wl_pointer *, uint32_t, uint32_t) {}, // axis_stop
      [](void *, wl_pointer *, uint32_t, int32_t) {},  // axis_discrete
      [](void *, wl_pointer *, uint32_t, int32_t) {}}; // axis_value120
  wl_pointer_add_listener(pointer_, &pointerListener, this);
}

void LayerShell::showCursor(uint32_t serial) {
  if (cursorTheme_ == nullptr || pointer_ == nullptr) {
    return;
  }
  wl_cursor *cursor = wl_cursor_theme_get_cursor(cursorTheme_, "left_ptr");
  if (cursor == nullptr) {
    cursor = wl_cursor_theme_get_cursor(cursorTheme_, "default");
  }
  if (cursor == nullptr || cursor->image_count == 0) {
    return;
  }
  wl_cursor_image *image = cursor->images[0];
  wl_buffer *buffer = wl_cursor_image_get_buffer(image);
  wl_surface_attach(cursorSurface_, buffer, 0, 0);
  wl_surface_damage(cursorSurface_, 0, 0, int32_t(image->width), int32_t(image->height));
  wl_surface_commit(cursorSurface_);
  wl_pointer_set_cursor(pointer_, serial, cursorSurface_, int32_t(image->hotspot_x), int32_t(image->hotspot_y));
}

void LayerShell::route(wl_surface *surface, LayerPanel *panel) {
  panels_[surface] = panel;
}

void LayerShell::forget(wl_surface *surface) {
  panels_.erase(surface);
  if (pointerFocus_ == surface) {
    pointerFocus_ = nullptr;
  }
  if (pressedOn_ == surface) {
    pressedOn_ = nullptr;
  }
}

void LayerShell::drag(wl_surface *surface, std::unique_ptr<QMimeData> data, const QImage &icon, int scale) {
  if (dataDevice_ == nullptr || surface == nullptr || surface != pressedOn_ || !usable()) {
    return;
  }
  pressedOn_ = nullptr;
  dataDevice_->drag(surface, pressSerial_, std::move(data), icon, scale);
  flush();
}

LayerPanel *LayerShell::panelOf(wl_surface *surface) const {
  const auto found = panels_.find(surface);
  return found == panels_.end() ? nullptr : found->second;
}
