// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/data/DataControlClipboard.h"

#include "platform/qt/ClipboardContent.h"
#include "platform/wayland/client/WaylandConnection.h"
#include "platform/wayland/data/DragPayload.h"
#include "platform/wayland/data/PipeWriter.h"

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <unistd.h>
#include <utility>
#include <wayland-client.h>

namespace {

// Another program's selection is never read here: its offer is let go at once.
void dropOffer(void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer) {
  // The selection events carry null when nothing is selected, and then there is nothing to
  // destroy.
  if (offer != nullptr) {
    zwlr_data_control_offer_v1_destroy(offer);
  }
}

} // namespace

// Hands the object out only when start succeeds. The fallback is taken either way, so a caller
// that gets null has to make another clipboard. The constructor is private, hence plain new
// instead of make_unique.
std::unique_ptr<DataControlClipboard> DataControlClipboard::connect(std::shared_ptr<WaylandConnection> connection,
                                                                    std::unique_ptr<Clipboard> fallback) {
  if (connection == nullptr) {
    return nullptr;
  }
  std::unique_ptr<DataControlClipboard> clipboard(new DataControlClipboard(std::move(connection), std::move(fallback)));
  return clipboard->start() ? std::move(clipboard) : nullptr;
}

DataControlClipboard::DataControlClipboard(std::shared_ptr<WaylandConnection> connection,
                                           std::unique_ptr<Clipboard> fallback)
    : fallback_(std::move(fallback)), connection_(std::move(connection)) {}

DataControlClipboard::~DataControlClipboard() {
  // The map's keys are raw pointers that it would not destroy itself. This body runs before any
  // member goes, so the connection is still held.
  for (const auto &[source, payload] : sources_) {
    zwlr_data_control_source_v1_destroy(source);
  }
}

bool DataControlClipboard::start() {
  manager_ = connection_->bind(zwlr_data_control_manager_v1_interface, 2, zwlr_data_control_manager_v1_destroy);
  if (manager_ == nullptr || connection_->seat() == nullptr) {
    return false;
  }
  device_ = owned(zwlr_data_control_manager_v1_get_data_device(manager_.get(), connection_->seat()),
                  zwlr_data_control_device_v1_destroy);
  // Static because libwayland keeps the listener's address, not a copy. The first event only
  // announces an offer; the selection event that follows carries the same object and destroys it
  // there, so destroying it here too would free it twice.
  static const zwlr_data_control_device_v1_listener deviceListener{
      [](void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *) {},
      dropOffer,
      [](void *data, zwlr_data_control_device_v1 *) {
        // The seat is gone: nothing can be set through this device any more.
        static_cast<DataControlClipboard *>(data)->device_.reset();
      },
      dropOffer,
  };
  zwlr_data_control_device_v1_add_listener(device_.get(), &deviceListener, this);
  // Other programs ask for the data long after a write, and those requests come as events, so the
  // connection has to be read from the event loop.
  connection_->watch();
  connection_->flush();
  return true;
}

bool DataControlClipboard::usable() const {
  // The device goes with its seat, which can happen while the connection itself still works.
  return device_ != nullptr && connection_->usable();
}

bool DataControlClipboard::offer(std::unique_ptr<QMimeData> content) {
  if (!usable()) {
    return false;
  }
  auto payload = std::make_unique<DragPayload>(std::move(content));
  zwlr_data_control_source_v1 *source = zwlr_data_control_manager_v1_create_data_source(manager_.get());
  // The types have to be told before set_selection: offering one afterwards is a protocol error.
  for (const QString &type : payload->mimeTypes()) {
    zwlr_data_control_source_v1_offer(source, type.toUtf8().constData());
  }
  static const zwlr_data_control_source_v1_listener sourceListener{&DataControlClipboard::send,
                                                                   &DataControlClipboard::cancelled};
  zwlr_data_control_source_v1_add_listener(source, &sourceListener, this);
  // An earlier selection of ours is not dropped here. It stays in sources_, able to serve a
  // reader, until the compositor cancels it in favour of this one.
  zwlr_data_control_device_v1_set_selection(device_.get(), source);
  // The requests above are only queued and no events are dispatched in between, so the entry is in
  // place before send can ask for it.
  sources_.emplace(source, std::move(payload));
  connection_->flush();
  return true;
}

void DataControlClipboard::send(void *data, zwlr_data_control_source_v1 *source, const char *mimeType, int32_t fd) {
  auto *self = static_cast<DataControlClipboard *>(data);
  const auto found = self->sources_.find(source);
  // The descriptor came with the event and is ours to close; left open, the reader would keep
  // waiting for the end of the data.
  if (found == self->sources_.end()) {
    ::close(fd);
    return;
  }
  PipeWriter::write(fd, found->second->bytes(QString::fromUtf8(mimeType)));
}

void DataControlClipboard::cancelled(void *data, zwlr_data_control_source_v1 *source) {
  // Another selection took this one's place.
  auto *self = static_cast<DataControlClipboard *>(data);
  self->sources_.erase(source);
  zwlr_data_control_source_v1_destroy(source);
  // After writes A and B, the cancelling of A leaves B in the map and nothing is told; the
  // cancelling of B empties it and the callback runs. It is moved out before the call, so one that
  // asks again through whenReleased is not overwritten.
  if (self->sources_.empty() && self->released_) {
    std::exchange(self->released_, {})();
  }
}

void DataControlClipboard::whenReleased(std::function<void()> released) {
  // What went to the fallback while the connection was lost is served there.
  auto both = [fallback = fallback_.get(), released = std::move(released)] { fallback->whenReleased(released); };
  // With no selection standing there is no cancelled event to wait for, and a lost connection
  // would not bring one, so the fallback is asked at once.
  if (sources_.empty() || !usable()) {
    both();
  } else {
    released_ = std::move(both);
  }
}

void DataControlClipboard::writeData(const std::vector<Representation> &representations) {
  // offer uses up the content built for it, even when it fails, so the fallback writes from the
  // original arguments. The other writes work the same way.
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
