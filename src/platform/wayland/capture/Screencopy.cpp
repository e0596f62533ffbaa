// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/Screencopy.h"

#include "platform/wayland/capture/ShmBufferPool.h"
#include "platform/wayland/client/WaylandConnection.h"

#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <wayland-client.h>

namespace {

using Clock = std::chrono::steady_clock;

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
  }

  std::optional<QString> connect(std::chrono::milliseconds timeout) {
    // Its own connection: made before Qt starts for a one-shot capture, and anew after the compositor dropped it.
    auto made = WaylandConnection::open(timeout);
    if (auto *problem = std::get_if<QString>(&made)) {
      return *problem;
    }
    connection_ = std::move(std::get<std::unique_ptr<WaylandConnection>>(made));
    manager_ = connection_->bind(zwlr_screencopy_manager_v1_interface, 3, zwlr_screencopy_manager_v1_destroy);
    if (manager_ == nullptr || connection_->shm() == nullptr) {
      return noScreencopyMessage();
    }
    buffers_ = std::make_shared<ShmBufferPool>(connection_->shm());
    if (!connection_->describesOutputs()) {
      return QStringLiteral("the Wayland compositor does not tell where its outputs are (xdg-output)");
    }
    return std::nullopt;
  }

  bool usable() const { return connection_->usable(); }

  std::vector<Output> outputs() const {
    std::vector<Output> list;
    for (const auto &output : connection_->outputs()) {
      list.push_back({output->name, output->logical});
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
    const WaylandOutput *output = outputNamed(outputName);
    if (output == nullptr) {
      return QStringLiteral("the output %1 is gone").arg(outputName);
    }
    Frame frame(*this, manager_.get(), *output, region, withCursor);
    if (std::optional<QString> problem = request(frame, deadline)) {
      return *problem;
    }
    return receive(frame, deadline);
  }

  void startEarly(const QString &outputName, bool withCursor, std::chrono::milliseconds timeout) {
    const WaylandOutput *output = outputNamed(outputName);
    if (early_ || output == nullptr || !usable()) {
      return;
    }
    auto frame =
        std::make_unique<Frame>(*this, manager_.get(), *output, QRect(QPoint(), output->logical.size()), withCursor);
    if (!request(*frame, Clock::now() + timeout)) {
      connection_->flush();
      early_ = std::move(frame);
      earlyOutput_ = outputName;
    }
  }

private:
  // One frame of a capture: the protocol object, what the compositor says of it, and the
  // buffer it is copied into. The whole output is its mode's pixels: a region as large as its
  // logical size may come out a pixel short where that size is not whole (1706.67 points).
  struct Frame {
    Frame(Impl &owner, zwlr_screencopy_manager_v1 *manager, const WaylandOutput &output, const QRect &part, bool cursor)
        : impl(owner), region(part), withCursor(cursor) {
      state.oneBufferEvent = zwlr_screencopy_manager_v1_get_version(manager) < 3;
      object = part == QRect(QPoint(), output.logical.size())
                   ? zwlr_screencopy_manager_v1_capture_output(manager, cursor ? 1 : 0, output.output.get())
                   : zwlr_screencopy_manager_v1_capture_output_region(manager, cursor ? 1 : 0, output.output.get(),
                                                                      part.x(), part.y(), part.width(), part.height());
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
      impl.connection_->flush();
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

  const WaylandOutput *outputNamed(const QString &name) const {
    const auto &outputs = connection_->outputs();
    const auto found = std::find_if(outputs.begin(), outputs.end(), [&](const auto &e) { return e->name == name; });
    return found != outputs.end() ? found->get() : nullptr;
  }

  // The frame started early, when it shows what is asked for now; none when it does not,
  // and then it is let go once the compositor is done with its buffer.
  std::optional<Result> takeEarly(const QString &outputName, const QRect &region, bool withCursor,
                                  Clock::time_point deadline) {
    std::unique_ptr<Frame> frame = std::move(early_);
    const WaylandOutput *output = outputNamed(outputName);
    if (earlyOutput_ != outputName || frame->withCursor != withCursor || output == nullptr ||
        !QRect(QPoint(), output->logical.size()).contains(region)) {
      connection_->dispatchUntil([&] { return frame->state.ready || frame->state.failed; }, deadline);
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
    if (!connection_->dispatchUntil([&] { return state.buffersListed || state.failed; }, deadline)) {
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
    buffers_->setKept(connection_->outputs().size());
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
    const bool answered = connection_->dispatchUntil([&] { return state.ready || state.failed; }, deadline);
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
    return connection_->stalled() ? QStringLiteral("the Wayland compositor stopped answering")
                                  : QStringLiteral("the Wayland compositor closed the connection");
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

  // Declared first: what is made on the connection goes before it.
  std::unique_ptr<WaylandConnection> connection_;
  ProtocolObject<zwlr_screencopy_manager_v1> manager_;
  std::shared_ptr<ShmBufferPool> buffers_;
  std::unique_ptr<Frame> early_;
  QString earlyOutput_;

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
