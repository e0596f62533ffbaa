// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/data/DataControlClipboard.h"

#include "platform/qt/ClipboardContent.h"
#include "platform/wayland/client/BoundedRoundtrip.h"
#include "platform/wayland/data/DragPayload.h"
#include "platform/wayland/data/PipeWriter.h"

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// Another program's selection is never read here: its offer is let go at once.
void dropOffer(void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer) {
  if (offer != nullptr) {
    zwlr_data_control_offer_v1_destroy(offer);
  }
}

} // namespace

std::unique_ptr<DataControlClipboard> DataControlClipboard::connect(std::unique_ptr<Clipboard> fallback) {
  std::unique_ptr<DataControlClipboard> clipboard(new DataControlClipboard(std::move(fallback)));
  return clipboard->start() ? std::move(clipboard) : nullptr;
}

DataControlClipboard::DataControlClipboard(std::unique_ptr<Clipboard> fallback) : fallback_(std::move(fallback)) {}

DataControlClipboard::~DataControlClipboard() {
  notifier_.reset();
  for (const auto &[source, payload] : sources_) {
    zwlr_data_control_source_v1_destroy(source);
  }
  if (device_ != nullptr) {
    zwlr_data_control_device_v1_destroy(device_);
  }
  if (manager_ != nullptr) {
    zwlr_data_control_manager_v1_destroy(manager_);
  }
  if (seat_ != nullptr) {
    wl_seat_destroy(seat_);
  }
  if (registry_ != nullptr) {
    wl_registry_destroy(registry_);
  }
  if (display_ != nullptr) {
    wl_display_disconnect(display_);
  }
}

bool DataControlClipboard::start() {
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    return false;
  }
  registry_ = wl_display_get_registry(display_);
  static const wl_registry_listener registryListener{
      [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
        auto *self = static_cast<DataControlClipboard *>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
          self->seat_ = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
          self->manager_ = static_cast<zwlr_data_control_manager_v1 *>(
              wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, std::min(version, 2U)));
        }
      },
      [](void *, wl_registry *, uint32_t) {}};
  wl_registry_add_listener(registry_, &registryListener, this);
  constexpr std::chrono::seconds patience(2);
  if (!boundedRoundtrip(display_, std::chrono::steady_clock::now() + patience) || manager_ == nullptr ||
      seat_ == nullptr) {
    return false;
  }
  device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
  static const zwlr_data_control_device_v1_listener deviceListener{
      [](void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *) {},
      dropOffer,
      [](void *data, zwlr_data_control_device_v1 *device) {
        // The seat is gone: nothing can be set through this device any more.
        auto *self = static_cast<DataControlClipboard *>(data);
        zwlr_data_control_device_v1_destroy(device);
        self->device_ = nullptr;
      },
      dropOffer,
  };
  zwlr_data_control_device_v1_add_listener(device_, &deviceListener, this);
  notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
  wl_display_flush(display_);
  return true;
}

bool DataControlClipboard::usable() const {
  return device_ != nullptr && wl_display_get_error(display_) == 0;
}

void DataControlClipboard::readEvents() {
  if (!usable() || wl_display_dispatch(display_) < 0) {
    // The compositor went away: nothing more will come over this connection.
    notifier_->setEnabled(false);
    return;
  }
  wl_display_flush(display_);
}

bool DataControlClipboard::offer(std::unique_ptr<QMimeData> content) {
  if (!usable()) {
    return false;
  }
  auto payload = std::make_unique<DragPayload>(std::move(content));
  zwlr_data_control_source_v1 *source = zwlr_data_control_manager_v1_create_data_source(manager_);
  for (const QString &type : payload->mimeTypes()) {
    zwlr_data_control_source_v1_offer(source, type.toUtf8().constData());
  }
  static const zwlr_data_control_source_v1_listener sourceListener{&DataControlClipboard::send,
                                                                   &DataControlClipboard::cancelled};
  zwlr_data_control_source_v1_add_listener(source, &sourceListener, this);
  zwlr_data_control_device_v1_set_selection(device_, source);
  sources_.emplace(source, std::move(payload));
  wl_display_flush(display_);
  return true;
}

void DataControlClipboard::send(void *data, zwlr_data_control_source_v1 *source, const char *mimeType, int32_t fd) {
  auto *self = static_cast<DataControlClipboard *>(data);
  const auto found = self->sources_.find(source);
  if (found == self->sources_.end()) {
    ::close(fd);
    return;
  }
  PipeWriter::write(fd, found->second->bytes(QString::fromUtf8(mimeType)));
}

void DataControlClipboard::cancelled(void *data, zwlr_data_control_source_v1 *source) {
  // Another selection took this one's place.
  static_cast<DataControlClipboard *>(data)->sources_.erase(source);
  zwlr_data_control_source_v1_destroy(source);
}

void DataControlClipboard::writeData(const std::vector<Representation> &representations) {
  if (!offer(ClipboardContent::ofData(representations))) {
    fallback_->writeData(representations);
  }
}

void DataControlClipboard::writeText(const QString &text) {
  if (!offer(ClipboardContent::ofText(text))) {
    fallback_->writeText(text);
  }
}

void DataControlClipboard::writeImage(const QImage &image) {
  if (!offer(ClipboardContent::ofImage(image))) {
    fallback_->writeImage(image);
  }
}

void DataControlClipboard::writeEncodedImage(const QString &type, const QByteArray &data) {
  if (!offer(ClipboardContent::ofEncodedImage(type, data))) {
    fallback_->writeEncodedImage(type, data);
  }
}
