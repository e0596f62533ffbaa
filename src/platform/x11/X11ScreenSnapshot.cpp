// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11ScreenSnapshot.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11RootPixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

// One shared memory segment, attached here and in the X server once and kept: fresh
// memory of a screen's size costs far more to touch the first time than to fill again.
struct Segment {
  int id = -1;
  void *address = nullptr;
  size_t size = 0;
  // The server's name for the same memory that `id` names to the system; requests to the server
  // use this one.
  xcb_shm_seg_t name = 0;
  bool lent = false;     // a picture handed out still uses it
  bool orphaned = false; // the snapshot service is gone: the last picture frees it
};

// The cleanup function of a lent picture: Qt calls it when the last QImage sharing the memory
// goes. It makes the segment available to freeSegment() again, or frees it if the Impl is already
// gone and no list holds it.
void giveBack(void *info) {
  auto *segment = static_cast<Segment *>(info);
  segment->lent = false;
  if (segment->orphaned) {
    shmdt(segment->address);
    delete segment;
  }
}

} // namespace

class X11ScreenSnapshot::Impl {
public:
  Impl() {
    connection_ = qtXcbConnection();
    // The members keep their defaults, so composites() answers false and take() gives a null
    // picture.
    if (connection_ == nullptr) {
      return;
    }
    // The first screen, the one the "S0" in the selection's name refers to.
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const QByteArray selection = QByteArrayLiteral("_NET_WM_CM_S0");
    // The 0 asks the server to create the atom if it does not exist, so a compositor started later
    // is still found under it.
    const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(selection.size()), selection.constData());
    if (auto *reply = xcb_intern_atom_reply(connection_, cookie, nullptr)) {
      compositorSelection_ = reply->atom;
      std::free(reply);
    }
    const auto *shm = xcb_get_extension_data(connection_, &xcb_shm_id);
    sharedMemory_ = shm != nullptr && shm->present != 0;
  }

  ~Impl() {
    // The server's side is detached for all segments, but memory a picture still shows must stay
    // mapped: those segments are left to giveBack().
    for (Segment *segment : segments_) {
      if (connection_ != nullptr) {
        xcb_shm_detach(connection_, segment->name);
      }
      if (segment->lent) {
        segment->orphaned = true;
      } else {
        shmdt(segment->address);
        delete segment;
      }
    }
    if (connection_ != nullptr) {
      // The detach requests are only buffered until now, and the connection is not closed here,
      // which leaves sending them to this flush.
      xcb_flush(connection_);
    }
  }
  Impl(const Impl &) = delete;
  Impl &operator=(const Impl &) = delete;

  bool composites() const {
    if (connection_ == nullptr || compositorSelection_ == XCB_ATOM_NONE) {
      return false;
    }
    // Asked anew on each call, so a compositor that starts or stops is noticed. A failed request
    // counts as no owner.
    auto *reply =
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, compositorSelection_), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
  }

  QImage take(const QRectF &globalFrame) {
    if (connection_ == nullptr || screen_ == nullptr) {
      return {};
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    const double scale = primary != nullptr ? primary->devicePixelRatio() : 1.0;
    const QRectF logical = GlobalSpace::current().fromGlobal(globalFrame);
    // From logical units to root pixels: at a scale of 1.5, a 400 x 300 area at (100, 50) becomes
    // 600 x 450 at (150, 75).
    const QRect wanted(QPointF(logical.x() * scale, logical.y() * scale).toPoint(),
                       QSizeF(logical.width() * scale, logical.height() * scale).toSize());
    const QRect root(0, 0, screen_->width_in_pixels, screen_->height_in_pixels);
    const QRect readable = wanted & root;
    if (readable.isEmpty() || screen_->root_depth < 24) {
      return {};
    }
    // A failed shared read does not clear `sharedMemory_`; this picture comes from the plain
    // request and the next call tries shared memory again.
    QImage image = sharedMemory_ ? readShared(readable) : QImage();
    if (image.isNull()) {
      image = readRootPlainly(connection_, screen_->root, readable);
    }
    if (image.isNull()) {
      return {};
    }
    // Fully on the root, the picture stays the lent segment itself. Otherwise the pixels are drawn
    // into a new picture, and replacing `image` gives the segment back at once.
    image = onBlack(image, readable, wanted);
    image.setDevicePixelRatio(scale);
    return image;
  }

private:
  // A kept segment no picture uses, of at least `size` bytes; a new one if there is none.
  Segment *freeSegment(size_t size) {
    // The first fit is taken, not the tightest. Pictures alive at the same time need a segment
    // each, and segments are kept until the Impl goes.
    for (Segment *segment : segments_) {
      if (!segment->lent && segment->size >= size) {
        return segment;
      }
    }
    auto segment = std::make_unique<Segment>();
    segment->id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (segment->id < 0) {
      return nullptr;
    }
    segment->address = shmat(segment->id, nullptr, 0);
    if (reinterpret_cast<intptr_t>(segment->address) == -1) { // shmat's failure value
      shmctl(segment->id, IPC_RMID, nullptr);
      return nullptr;
    }
    segment->size = size;
    segment->name = xcb_generate_id(connection_);
    // The check waits for the server's answer, so the server has attached before the id is marked
    // for removal. Once marked, the memory cannot outlive both sides, even after a crash.
    auto *attached = xcb_request_check(
        connection_, xcb_shm_attach_checked(connection_, segment->name, static_cast<uint32_t>(segment->id), 0));
    shmctl(segment->id, IPC_RMID, nullptr); // freed once both sides have detached
    if (attached != nullptr) {
      std::free(attached);
      shmdt(segment->address);
      return nullptr;
    }
    // The list holds raw pointers because a lent segment may have to outlive the Impl.
    segments_.push_back(segment.release());
    return segments_.back();
  }

  // Pixels come as B, G, R, unused: Qt's RGB32 on a little-endian machine, without a copy.
  QImage readShared(const QRect &rect) {
    // Four bytes a pixel without row padding: 1920 x 1080 gives 7680 bytes a line and 8,294,400 in
    // all.
    const auto bytesPerLine = static_cast<qsizetype>(rect.width()) * 4;
    const size_t size = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(rect.height());
    Segment *segment = freeSegment(size);
    if (segment == nullptr) {
      return {};
    }
    auto *reply = xcb_shm_get_image_reply(
        connection_,
        xcb_shm_get_image(connection_, screen_->root, static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
                          static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height()), ~0U,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, segment->name, 0),
        nullptr);
    const bool ok = reply != nullptr && reply->depth >= 24;
    std::free(reply);
    if (!ok) {
      return {};
    }
    // Marked only once the server has filled the memory, so after a failed request the segment
    // stays free for reuse.
    segment->lent = true;
    return QImage(static_cast<uchar *>(segment->address), rect.width(), rect.height(), bytesPerLine,
                  QImage::Format_RGB32, giveBack, segment);
  }

  xcb_connection_t *connection_ = nullptr;
  xcb_screen_t *screen_ = nullptr;
  xcb_atom_t compositorSelection_ = XCB_ATOM_NONE;
  bool sharedMemory_ = false;
  std::vector<Segment *> segments_;
};

X11ScreenSnapshot::X11ScreenSnapshot() : impl_(std::make_unique<Impl>()) {}
X11ScreenSnapshot::~X11ScreenSnapshot() = default;

bool X11ScreenSnapshot::composites() const {
  return impl_->composites();
}

QImage X11ScreenSnapshot::take(const QRectF &globalFrame) {
  return impl_->take(globalFrame);
}

void X11ScreenSnapshot::prepare() {
  // Under a compositor no picture is read in advance, so no segment is made here.
  if (composites()) {
    return;
  }
  const GlobalSpace space = GlobalSpace::current();
  for (const QScreen *screen : QGuiApplication::screens()) {
    // The picture is dropped at once, which returns its segment, so a following screen of the same
    // or a smaller size reuses it and only a larger one needs another.
    take(space.toGlobal(QRectF(screen->geometry())));
  }
}
