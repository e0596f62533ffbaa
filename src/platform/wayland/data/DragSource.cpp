// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/data/DragSource.h"

#include "platform/wayland/client/ShmBuffer.h"
#include "platform/wayland/data/PipeWriter.h"

#include <QPainter>
#include <wayland-client.h>

// Starts a drag and serves it until the compositor ends it. The constructor creates the source,
// lists the payload's types and the copy action, starts the drag and then draws the icon. Each
// send event passes the payload's bytes to a PipeWriter, which takes over the descriptor. The
// cancelled and finished events, like the destructor, lead to end(), which frees the protocol
// objects but leaves the object itself to its owner.
DragSource::DragSource(const Connection &connection, wl_surface *origin, uint32_t serial, DragPayload payload,
                       const QImage &icon, int scale)
    : payload_(std::move(payload)) {
  source_ = wl_data_device_manager_create_data_source(connection.manager);
  static const wl_data_source_listener listener{
      // target: what the target under the pointer would take; nothing to show for it
      [](void *, wl_data_source *, const char *) {},
      // send
      [](void *data, wl_data_source *, const char *mimeType, int32_t fd) {
        PipeWriter::write(fd, static_cast<DragSource *>(data)->payload_.bytes(QString::fromUtf8(mimeType)));
      },
      // cancelled
      [](void *data, wl_data_source *) { static_cast<DragSource *>(data)->end(); },
      // dnd_drop_performed: the target still reads, or cancels
      [](void *, wl_data_source *) {},
      // dnd_finished
      [](void *data, wl_data_source *) { static_cast<DragSource *>(data)->end(); },
      // action: copying is all there is
      [](void *, wl_data_source *, uint32_t) {}};
  wl_data_source_add_listener(source_, &listener, this);
  // The target learns the types from the source, so they are listed before the drag starts.
  for (const QString &mimeType : payload_.mimeTypes()) {
    wl_data_source_offer(source_, mimeType.toUtf8().constData());
  }
  // Without the actions it allows, a source of version 3 gets no drop accepted.
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy *>(source_)) >= WL_DATA_SOURCE_SET_ACTIONS_SINCE_VERSION) {
    wl_data_source_set_actions(source_, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
  }
  // With no icon the surface stays null, which start_drag accepts as a drag without one.
  if (!icon.isNull()) {
    icon_ = wl_compositor_create_surface(connection.compositor);
  }
  // This request gives the surface its role as drag icon, so its content is committed only
  // afterwards.
  wl_data_device_start_drag(connection.device, source_, origin, icon_, serial);
  if (icon_ != nullptr) {
    showIcon(connection.shm, icon, scale);
  }
}

DragSource::~DragSource() {
  end();
}

void DragSource::showIcon(wl_shm *shm, const QImage &icon, int scale) {
  // An icon of 300x200 pixels with a device pixel ratio of 2 measures 150x100. At scale 2 the
  // buffer is 300x200 again, at scale 1 it is 150x100. Multiplying the whole size keeps the buffer
  // divisible by the scale, as the protocol demands.
  const QSize size = icon.deviceIndependentSize().toSize();
  iconBuffer_ = ShmBuffer::make(shm, size * scale);
  // With no buffer the drag goes on, just without a visible icon.
  if (!iconBuffer_) {
    return;
  }
  QImage pixels = iconBuffer_->image();
  pixels.fill(Qt::transparent);
  {
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), pixels.size()), icon);
  }
  wl_surface_set_buffer_scale(icon_, scale);
  wl_surface_attach(icon_, iconBuffer_->buffer(), 0, 0);
  // Damage is given in surface coordinates, hence the size without the scale.
  wl_surface_damage(icon_, 0, 0, size.width(), size.height());
  wl_surface_commit(icon_);
}

// May run more than once, for example on the finished event and again in the destructor, so each
// pointer is cleared after use. The buffer goes last, after the surface that shows it.
void DragSource::end() {
  if (source_ != nullptr) {
    wl_data_source_destroy(source_);
    source_ = nullptr;
  }
  if (icon_ != nullptr) {
    wl_surface_destroy(icon_);
    icon_ = nullptr;
  }
  iconBuffer_.reset();
}
