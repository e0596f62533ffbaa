// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/data/DragSource.h"

#include <QImage>
#include <QMimeData>
#include <memory>

struct wl_compositor;
struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_offer;
struct wl_seat;
struct wl_shm;
struct wl_surface;

// The seat's data device on a connection of our own: drags begin there from our surfaces,
// one at a time. Our surfaces take no drops and no clipboard, so what others offer is let go.
class DataDevice {
public:
  DataDevice(wl_data_device_manager *manager, wl_seat *seat, wl_compositor *compositor, wl_shm *shm);
  ~DataDevice();
  DataDevice(const DataDevice &) = delete;
  DataDevice &operator=(const DataDevice &) = delete;

  // Drags `data` from `origin`, where the button press `serial` holds the pointer; a drag
  // still running is replaced.
  void drag(wl_surface *origin, uint32_t serial, std::unique_ptr<QMimeData> data, const QImage &icon, int scale);

private:
  void letGo(wl_data_offer *&offer);

  wl_data_device_manager *manager_;
  wl_data_device *device_;
  wl_compositor *compositor_;
  wl_shm *shm_;
  wl_data_offer *dragOffer_ = nullptr;
  std::unique_ptr<DragSource> drag_;
};
