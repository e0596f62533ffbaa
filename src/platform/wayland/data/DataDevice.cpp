// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/data/DataDevice.h"

#include <wayland-client.h>

// Holds the seat's data device, starts drags on it and discards what other programs offer. Events
// reach the object through the address given to the listener, so it must stay in place while the
// device lives. A drag offer is kept from enter until leave or drop, whereas a selection offer is
// destroyed as soon as it is named. The actual drag is left to a DragSource, which is replaced at
// the next drag.
DataDevice::DataDevice(wl_data_device_manager *manager, wl_seat *seat, wl_compositor *compositor, wl_shm *shm)
    : manager_(manager), device_(wl_data_device_manager_get_data_device(manager, seat)), compositor_(compositor),
      shm_(shm) {
  static const wl_data_device_listener listener{
      // data_offer: known by what it is for when enter or selection names it
      [](void *, wl_data_device *, wl_data_offer *) {},
      // enter: a drag over our surfaces, which take nothing
      [](void *data, wl_data_device *, uint32_t, wl_surface *, wl_fixed_t, wl_fixed_t, wl_data_offer *offer) {
        auto *self = static_cast<DataDevice *>(data);
        self->letGo(self->dragOffer_);
        self->dragOffer_ = offer;
      },
      // leave
      [](void *data, wl_data_device *) {
        auto *self = static_cast<DataDevice *>(data);
        self->letGo(self->dragOffer_);
      },
      // motion
      [](void *, wl_data_device *, uint32_t, wl_fixed_t, wl_fixed_t) {},
      // drop
      [](void *data, wl_data_device *) {
        auto *self = static_cast<DataDevice *>(data);
        self->letGo(self->dragOffer_);
      },
      // selection
      [](void *data, wl_data_device *, wl_data_offer *offer) { static_cast<DataDevice *>(data)->letGo(offer); }};
  wl_data_device_add_listener(device_, &listener, this);
}

// What was made through the device and manager goes before them. The manager is owned and
// destroyed here, while the compositor and shm are only borrowed.
DataDevice::~DataDevice() {
  drag_.reset();
  letGo(dragOffer_);
  // The release request, which tells the compositor, exists only from version 2; for version 1
  // just the local proxy can be dropped.
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy *>(device_)) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION) {
    wl_data_device_release(device_);
  } else {
    wl_data_device_destroy(device_);
  }
  wl_data_device_manager_destroy(manager_);
}

void DataDevice::letGo(wl_data_offer *&offer) {
  if (offer != nullptr) {
    wl_data_offer_destroy(offer);
    offer = nullptr;
  }
}

void DataDevice::drag(wl_surface *origin, uint32_t serial, std::unique_ptr<QMimeData> data, const QImage &icon,
                      int scale) {
  // Without this the new source would be built and its drag started while the old one still
  // existed, because the assignment below frees the old one last.
  drag_.reset();
  drag_ = std::make_unique<DragSource>(DragSource::Connection{manager_, device_, compositor_, shm_}, origin, serial,
                                       DragPayload(std::move(data)), icon, scale);
}
