// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/Screencopy.h"

#include "platform/wayland/capture/ShmBufferPool.h"

#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <utility>
#include <wayland-client.h>

namespace {

using Clock = std::chrono::steady_clock;

// One wl_output as the compositor describes it through xdg-output.
struct OutputEntry {
  uint32_t globalName = 0;
  wl_output *output = nullptr;
  zxdg_output_v1 *xdgOutput = nullptr;
  QString name;
  QPoint position;
  QSize size;
};

// What the compositor says about one frame of a capture.
struct FrameState {
  struct Buffer {
    uint32_t format;
    uint32_t width;
    uint32_t height;
    uint32_t stride;
  };
  std::vector<Buffer> shmBuffers;
  bool buffersListed = false;  // buffer_done (version 3), or the first buffer event before it
  bool oneBufferEvent = false; // the compositor's screencopy is older than version 3
  uint32_t flags = 0;
  bool ready = false;
  bool failed = false;
};

// The shm formats read without conversion of the pixels' meaning: 32-bit little-endian
// words, alpha (or padding) in the top byte.
std::optional<QImage::Format> imageFormatOf(uint32_t shmFormat) {
  switch (shmFormat) {
  case WL_SHM_FORMAT_XRGB8888:
  case WL_SHM_FORMAT_ARGB8888:
    return QImage::Format_RGB32; // a screen is opaque: whatever alpha says is ignored
  case WL_SHM_FORMAT_XBGR8888:
  case WL_SHM_FORMAT_ABGR8888:
    return QImage::Format_RGBX8888;
  default:
    return std::nullopt;
  }
}

} // namespace

class Screencopy::Impl {
public:
  ~Impl() {
    early_.reset();
    if (buffers_) {
      buffers_->close();
    }
    for (const auto &entry : outputs_) {
      release(*entry);
    }
    if (manager_ != nullptr) {
      zwlr_screencopy_manager_v1_destroy(manager_);
    }
    if (xdgOutputs_ != nullptr) {
      zxdg_output_manager_v1_destroy(xdgOutputs_);
    }
    if (shm_ != nullptr) {
      wl_shm_destroy(shm_);
    }
    if (registry_ != nullptr) {
      wl_registry_destroy(registry_);
    }
    if (display_ != nullptr) {
      wl_display_disconnect(display_);
    }
  }

  std::optional<QString> connect(std::chrono::milliseconds timeout) {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
      const QByteArray name = qgetenv("WAYLAND_DISPLAY");
      return QStringLiteral("no Wayland compositor answers at %1")
          .arg(name.isEmpty() ? QStringLiteral("wayland-0") : QString::fromLocal8Bit(name));
    }
    const Clock::time_point deadline = Clock::now() + timeout;
    registry_ = wl_display_get_registry(display_);
    static const wl_registry_listener registryListener{&Impl::global, &Impl::globalRemove};
    wl_registry_add_listener(registry_, &registryListener, this);
    if (!roundtrip(deadline)) {
      return QStringLiteral("the Wayland compositor did not answer");
    }
    if (manager_ == nullptr || shm_ == nullptr) {
      return noScreencopyMessage();
    }
    buffers_ = std::make_shared<ShmBufferPool>(shm_);
    if (xdgOutputs_ == nullptr) {
      return QStringLiteral("the Wayland compositor does not tell where its outputs are (xdg-output)");
    }
    for (const auto &entry : outputs_) {
      describe(*entry);
    }
    if (!roundtrip(deadline)) {
      return QStringLiteral("the Wayland compositor did not answer");
    }
    return std::nullopt;
  }

  bool usable() const { return display_ != nullptr && wl_display_get_error(display_) == 0 && !stalled_; }

  std::vector<Output> outputs() const {
    std::vector<Output> list;
    for (const auto &entry : outputs_) {
      list.push_back({entry->name, QRect(entry->position, entry->size)});
    }
    return list;
  }

  Result capture(const QString &outputName, const QRect &region, bool withCursor, std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    if (early_) {
      if (std::optional<Result> taken = takeEarly(outputName, region, withCursor, deadline)) {
        return *taken;
      }
    }
    if (!usable()) {
      return lostMessage();
    }
    const OutputEntry *output = outputNamed(outputName);
    if (output == nullptr) {
      return QStringLiteral("the output %1 is gone").arg(outputName);
    }
    Frame frame(*this, manager_, output->output, region, withCursor);
    if (std::optional<QString> problem = request(frame, deadline)) {
      return *problem;
    }
    return receive(frame, deadline);
  }

  void startEarly(const QString &outputName, bool withCursor, std::chrono::milliseconds timeout) {
    const OutputEntry *output = outputNamed(outputName);
    if (early_ || output == nullptr || !usable()) {
      return;
    }
    auto frame = std::make_unique<Frame>(*this, manager_, output->output, QRect(QPoint(), output->size), withCursor);
    if (!request(*frame, Clock::now() + timeout)) {
      wl_display_flush(display_);
      early_ = std::move(frame);
      earlyOutput_ = outputName;
    }
  }

private:
  // One frame of a capture: the protocol object, what the compositor says of it, and the
  // buffer it is copied into.
  struct Frame {
    Frame(Impl &owner, zwlr_screencopy_manager_v1 *manager, wl_output *output, const QRect &part, bool cursor)
        : impl(owner), region(part), withCursor(cursor) {
      state.oneBufferEvent = zwlr_screencopy_manager_v1_get_version(manager) < 3;
      object = zwlr_screencopy_manager_v1_capture_output_region(manager, cursor ? 1 : 0, output, part.x(), part.y(),
                                                                part.width(), part.height());
      static const zwlr_screencopy_frame_v1_listener frameListener{
          &Impl::frameBuffer, &Impl::frameFlags,  &Impl::frameReady,     &Impl::frameFailed,
          &Impl::frameDamage, &Impl::frameDmabuf, &Impl::frameBufferDone};
      zwlr_screencopy_frame_v1_add_listener(object, &frameListener, &state);
    }
    ~Frame() {
      // A buffer never turned into a picture goes back to the pool.
      if (slot != nullptr) {
        impl.buffers_->giveBack(slot);
      }
      zwlr_screencopy_frame_v1_destroy(object);
      wl_display_flush(impl.display_);
    }
    Frame(const Frame &) = delete;
    Frame &operator=(const Frame &) = delete;

    Impl &impl;
    QRect region;
    bool withCursor;
    zwlr_screencopy_frame_v1 *object = nullptr;
    FrameState state;
    FrameState::Buffer layout{};
    ShmBufferPool::Slot *slot = nullptr;
  };

  const OutputEntry *outputNamed(const QString &name) const {
    const auto found = std::find_if(outputs_.begin(), outputs_.end(), [&](const auto &e) { return e->name == name; });
    return found != outputs_.end() ? found->get() : nullptr;
  }

  // The frame started early, when it shows what is asked for now; none when it does not,
  // and then it is let go once the compositor is done with its buffer.
  std::optional<Result> takeEarly(const QString &outputName, const QRect &region, bool withCursor,
                                  Clock::time_point deadline) {
    std::unique_ptr<Frame> frame = std::move(early_);
    const OutputEntry *output = outputNamed(outputName);
    if (earlyOutput_ != outputName || frame->withCursor != withCursor || output == nullptr ||
        !QRect(QPoint(), output->size).contains(region)) {
      dispatchUntil([&] { return frame->state.ready || frame->state.failed; }, deadline);
      return std::nullopt;
    }
    Result whole = receive(*frame, deadline);
    auto *picture = std::get_if<QImage>(&whole);
    if (picture == nullptr || region == frame->region) {
      return whole;
    }
    // Only whole device pixels are cut from the picture; at a fractional scale the
    // compositor copies the region itself.
    if (picture->width() % frame->region.width() != 0 || picture->height() % frame->region.height() != 0) {
      return std::nullopt;
    }
    const int scale = picture->width() / frame->region.width();
    return picture->copy(region.x() * scale, region.y() * scale, region.width() * scale, region.height() * scale);
  }

  // Asks for the frame's buffer layout and starts the copy; the reason when it cannot.
  std::optional<QString> request(Frame &frame, Clock::time_point deadline) {
    FrameState &state = frame.state;
    if (!dispatchUntil([&] { return state.buffersListed || state.failed; }, deadline)) {
      return lostMessage();
    }
    const auto chosen = std::find_if(state.shmBuffers.begin(), state.shmBuffers.end(),
                                     [](const FrameState::Buffer &b) { return imageFormatOf(b.format).has_value(); });
    if (state.failed || chosen == state.shmBuffers.end()) {
      return state.failed ? QStringLiteral("the compositor could not copy the screen")
                          : QStringLiteral("the compositor offers the screen in no pixel format Vistel reads");
    }
    frame.layout = *chosen;
    // A free buffer for each output is kept warm for the next capture.
    buffers_->setKept(outputs_.size());
    frame.slot = buffers_->acquire({frame.layout.format, frame.layout.width, frame.layout.height, frame.layout.stride});
    if (frame.slot == nullptr) {
      return QStringLiteral("no memory for the picture");
    }
    zwlr_screencopy_frame_v1_copy(frame.object, ShmBufferPool::bufferOf(*frame.slot));
    return std::nullopt;
  }

  // Waits for the copy the frame asked for, and hands out its picture.
  Result receive(Frame &frame, Clock::time_point deadline) {
    const FrameState &state = frame.state;
    const bool answered = dispatchUntil([&] { return state.ready || state.failed; }, deadline);
    // The picture holds the buffer from here on, whatever becomes of it.
    QImage picture = buffers_->picture(std::exchange(frame.slot, nullptr), *imageFormatOf(frame.layout.format));
    if (!answered) {
      return lostMessage();
    }
    if (state.failed) {
      return QStringLiteral("the compositor could not copy the screen");
    }
    if ((state.flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0) {
      picture = picture.mirrored(false, true);
    }
    if (picture.format() != QImage::Format_RGB32) {
      picture = picture.convertToFormat(QImage::Format_RGB32);
    }
    return picture;
  }

  QString lostMessage() const {
    return stalled_ ? QStringLiteral("the Wayland compositor stopped answering")
                    : QStringLiteral("the Wayland compositor closed the connection");
  }

  // Dispatches events until `done` holds; false when the connection broke or the
  // deadline passed first (the connection is not used again after that).
  template <class Done> bool dispatchUntil(Done done, Clock::time_point deadline) {
    while (!done()) {
      if (!usable()) {
        return false;
      }
      while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) {
          return false;
        }
        if (done()) {
          return true;
        }
      }
      wl_display_flush(display_);
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
      const int polled = left > 0 ? poll(&fd, 1, static_cast<int>(left)) : 0;
      if (polled <= 0) {
        wl_display_cancel_read(display_);
        if (polled < 0 && errno == EINTR) {
          continue;
        }
        stalled_ = true;
        return false;
      }
      if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
        return false;
      }
    }
    return true;
  }

  bool roundtrip(Clock::time_point deadline) {
    bool synced = false;
    wl_callback *callback = wl_display_sync(display_);
    static const wl_callback_listener listener{
        [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; }};
    wl_callback_add_listener(callback, &listener, &synced);
    const bool ok = dispatchUntil([&] { return synced; }, deadline);
    wl_callback_destroy(callback);
    return ok;
  }

  void describe(OutputEntry &entry) {
    if (xdgOutputs_ == nullptr || entry.xdgOutput != nullptr) {
      return;
    }
    entry.xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, entry.output);
    static const zxdg_output_v1_listener listener{
        [](void *data, zxdg_output_v1 *, int32_t x, int32_t y) {
          static_cast<OutputEntry *>(data)->position = QPoint(x, y);
        },
        [](void *data, zxdg_output_v1 *, int32_t width, int32_t height) {
          static_cast<OutputEntry *>(data)->size = QSize(width, height);
        },
        [](void *, zxdg_output_v1 *) {},
        [](void *data, zxdg_output_v1 *, const char *name) {
          static_cast<OutputEntry *>(data)->name = QString::fromUtf8(name);
        },
        [](void *, zxdg_output_v1 *, const char *) {},
    };
    zxdg_output_v1_add_listener(entry.xdgOutput, &listener, &entry);
  }

  static void release(OutputEntry &entry) {
    if (entry.xdgOutput != nullptr) {
      zxdg_output_v1_destroy(entry.xdgOutput);
    }
    wl_output_destroy(entry.output);
  }

  static void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
    auto *self = static_cast<Impl *>(data);
    const auto bind = [&](const wl_interface &type, uint32_t highest) {
      return wl_registry_bind(registry, name, &type, std::min(version, highest));
    };
    if (std::strcmp(interface, wl_output_interface.name) == 0) {
      auto entry = std::make_unique<OutputEntry>();
      entry->globalName = name;
      entry->output = static_cast<wl_output *>(bind(wl_output_interface, 3));
      self->describe(*entry);
      self->outputs_.push_back(std::move(entry));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
      self->shm_ = static_cast<wl_shm *>(bind(wl_shm_interface, 1));
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
      self->manager_ = static_cast<zwlr_screencopy_manager_v1 *>(bind(zwlr_screencopy_manager_v1_interface, 3));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
      self->xdgOutputs_ = static_cast<zxdg_output_manager_v1 *>(bind(zxdg_output_manager_v1_interface, 3));
    }
  }

  static void globalRemove(void *data, wl_registry *, uint32_t name) {
    auto *self = static_cast<Impl *>(data);
    const auto gone = std::find_if(self->outputs_.begin(), self->outputs_.end(),
                                   [&](const auto &e) { return e->globalName == name; });
    if (gone != self->outputs_.end()) {
      release(**gone);
      self->outputs_.erase(gone);
    }
  }

  static FrameState &stateOf(void *data) { return *static_cast<FrameState *>(data); }
  static void frameBuffer(void *data, zwlr_screencopy_frame_v1 *, uint32_t format, uint32_t width, uint32_t height,
                          uint32_t stride) {
    FrameState &state = stateOf(data);
    state.shmBuffers.push_back({format, width, height, stride});
    // Before version 3 the one buffer event is the whole list.
    state.buffersListed = state.buffersListed || state.oneBufferEvent;
  }
  static void frameFlags(void *data, zwlr_screencopy_frame_v1 *, uint32_t flags) { stateOf(data).flags = flags; }
  static void frameReady(void *data, zwlr_screencopy_frame_v1 *, uint32_t, uint32_t, uint32_t) {
    stateOf(data).ready = true;
  }
  static void frameFailed(void *data, zwlr_screencopy_frame_v1 *) { stateOf(data).failed = true; }
  static void frameDamage(void *, zwlr_screencopy_frame_v1 *, uint32_t, uint32_t, uint32_t, uint32_t) {}
  static void frameDmabuf(void *, zwlr_screencopy_frame_v1 *, uint32_t, uint32_t, uint32_t) {}
  static void frameBufferDone(void *data, zwlr_screencopy_frame_v1 *) { stateOf(data).buffersListed = true; }

  wl_display *display_ = nullptr;
  wl_registry *registry_ = nullptr;
  wl_shm *shm_ = nullptr;
  zwlr_screencopy_manager_v1 *manager_ = nullptr;
  zxdg_output_manager_v1 *xdgOutputs_ = nullptr;
  std::shared_ptr<ShmBufferPool> buffers_;
  std::vector<std::unique_ptr<OutputEntry>> outputs_; // kept by address in their listeners
  std::unique_ptr<Frame> early_;
  QString earlyOutput_;
  bool stalled_ = false;

  friend class Screencopy;
};

Screencopy::Screencopy(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Screencopy::~Screencopy() = default;

std::variant<std::unique_ptr<Screencopy>, QString> Screencopy::connect(std::chrono::milliseconds timeout) {
  auto impl = std::make_unique<Impl>();
  if (const std::optional<QString> problem = impl->connect(timeout)) {
    return *problem;
  }
  return std::unique_ptr<Screencopy>(new Screencopy(std::move(impl)));
}

bool Screencopy::usable() const {
  return impl_->usable();
}

std::vector<Screencopy::Output> Screencopy::outputs() const {
  return impl_->outputs();
}

Screencopy::Result Screencopy::capture(const QString &outputName, const QRect &region, bool withCursor,
                                       std::chrono::milliseconds timeout) {
  return impl_->capture(outputName, region, withCursor, timeout);
}

void Screencopy::startEarly(const QString &outputName, bool withCursor, std::chrono::milliseconds timeout) {
  impl_->startEarly(outputName, withCursor, timeout);
}

QString Screencopy::noScreencopyMessage() {
  return QStringLiteral("the Wayland compositor offers no screen capture Vistel can use (wlr-screencopy: sway, "
                        "Hyprland, river, Wayfire)");
}
