// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/data/DragPayload.h"

#include <QImage>
#include <memory>

class ShmBuffer;
struct wl_compositor;
struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_source;
struct wl_shm;
struct wl_surface;

// One drag from a surface of our own connection: the data source that offers the payload
// for copying and hands it to the target that reads it, and the icon that follows the
// pointer. It lets go of both once the compositor says the drag is over.
class DragSource {
public:
  struct Connection {
    wl_data_device_manager *manager;
    wl_data_device *device;
    wl_compositor *compositor;
    wl_shm *shm;
  };

  // Starts the drag from `origin`, whose button press `serial` began it.
  DragSource(const Connection &connection, wl_surface *origin, uint32_t serial, DragPayload payload, const QImage &icon,
             int scale);
  ~DragSource();
  DragSource(const DragSource &) = delete;
  DragSource &operator=(const DragSource &) = delete;

private:
  void showIcon(wl_shm *shm, const QImage &icon, int scale);
  void end();

  DragPayload payload_;
  wl_data_source *source_ = nullptr;
  wl_surface *icon_ = nullptr;
  std::unique_ptr<ShmBuffer> iconBuffer_;
};
