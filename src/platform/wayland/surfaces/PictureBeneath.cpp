// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/PictureBeneath.h"

#include "platform/wayland/client/ShmBuffer.h"
#include "platform/wayland/surfaces/ToolkitConnection.h"

#include "viewporter-client-protocol.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <wayland-client.h>

PictureBeneath::PictureBeneath(QWidget &window, std::shared_ptr<ToolkitConnection> connection)
    : QObject(&window), window_(window), connection_(std::move(connection)) {
  window_.installEventFilter(this);
}

PictureBeneath::~PictureBeneath() {
  detach();
}

void PictureBeneath::setPicture(QImage picture) {
  detach();
  buffer_.reset();
  picture_ = std::move(picture);
  if (window_.isVisible()) {
    attach();
  }
}

bool PictureBeneath::eventFilter(QObject *watched, QEvent *event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Show) {
      // Qt makes the window's surface just after it tells of the show.
      QMetaObject::invokeMethod(this, "attach", Qt::QueuedConnection);
    } else if (event->type() == QEvent::Hide) {
      // The next show comes with a picture of its own.
      detach();
      buffer_.reset();
      picture_ = QImage();
    }
  }
  return QObject::eventFilter(watched, event);
}

void PictureBeneath::attach() {
  QWindow *handle = window_.windowHandle();
  wl_surface *parent = handle != nullptr && window_.isVisible() ? ToolkitConnection::surfaceOf(*handle) : nullptr;
  if (picture_.isNull() || parent == nullptr || (subsurface_ != nullptr && parent == parent_)) {
    return;
  }
  detach();
  if (!buffer_) {
    buffer_ = ShmBuffer::make(connection_->shm(), picture_.size());
    if (!buffer_) {
      return;
    }
    // An opaque picture, row for row as the compositor reads it.
    const QImage source = picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage target = buffer_->image();
    for (int y = 0; y < source.height(); ++y) {
      std::memcpy(target.scanLine(y), source.constScanLine(y), size_t(source.width()) * 4);
    }
  }
  parent_ = parent;
  surface_ = wl_compositor_create_surface(connection_->compositor());
  subsurface_ = wl_subcompositor_get_subsurface(connection_->subcompositor(), surface_, parent_);
  wl_subsurface_place_below(subsurface_, parent_);
  wl_subsurface_set_position(subsurface_, 0, 0);
  // Its picture shows as soon as it is committed; the pointer and keys go to the window.
  wl_subsurface_set_desync(subsurface_);
  wl_region *nowhere = wl_compositor_create_region(connection_->compositor());
  wl_surface_set_input_region(surface_, nowhere);
  wl_region_destroy(nowhere);
  viewport_ = wp_viewporter_get_viewport(connection_->viewporter(), surface_);
  wp_viewport_set_destination(viewport_, window_.width(), window_.height());
  wl_surface_attach(surface_, buffer_->buffer(), 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, picture_.width(), picture_.height());
  wl_surface_commit(surface_);
  connection_->flush();
  // Where the subsurface lies takes effect with the window's next commit.
  window_.update();
}

void PictureBeneath::detach() {
  if (viewport_ != nullptr) {
    wp_viewport_destroy(viewport_);
    viewport_ = nullptr;
  }
  if (subsurface_ != nullptr) {
    wl_subsurface_destroy(subsurface_);
    subsurface_ = nullptr;
  }
  if (surface_ != nullptr) {
    wl_surface_destroy(surface_);
    surface_ = nullptr;
    connection_->flush();
  }
  parent_ = nullptr;
}
