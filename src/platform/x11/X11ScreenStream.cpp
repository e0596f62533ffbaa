// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11ScreenStream.h"

#include "platform/x11/X11PointerSprite.h"
#include "platform/x11/X11Reply.h"
#include "platform/x11/X11RootPixels.h"

#include <cstring>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <xcb/damage.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>

// Streams a rectangle of the X root window as images, copying pixels only when something changed.
// open() connects, checks the rectangle and lets attach() set up damage tracking and the shared
// memory; after that each read() collects screen and pointer changes, copies the area, paints the
// pointer and reports what differs. Damage is taken from the server before the pixels are copied,
// so copyAll_ must remember a failed copy, or those changes would never be delivered. The memory
// holder here detaches the server's side only while the connection works, but unmaps its own side
// regardless.
struct X11ScreenStream::Segment {
  xcb_connection_t *connection = nullptr;
  int id = -1;
  void *memory = nullptr;
  xcb_shm_seg_t seg = 0;
  ~Segment() {
    if (seg != 0 && connection != nullptr && xcb_connection_has_error(connection) == 0) {
      xcb_shm_detach(connection, seg);
    }
    if (memory != nullptr) {
      shmdt(memory);
    }
  }
};

X11ScreenStream::X11ScreenStream(const QRect &area, bool drawPointer) : area_(area), drawPointer_(drawPointer) {}

// Ids still 0 belong to a stream that open() gave up on halfway and are skipped. On a broken
// connection no request is sent; segment_ then goes with the other members, before display_, which
// is declared ahead of it.
X11ScreenStream::~X11ScreenStream() {
  xcb_connection_t *connection = display_.connection();
  if (connection != nullptr && xcb_connection_has_error(connection) == 0) {
    if (damage_ != 0) {
      xcb_damage_destroy(connection, damage_);
    }
    if (region_ != 0) {
      xcb_xfixes_destroy_region(connection, region_);
    }
    // Released before the flush, so that the detach request goes out with the others.
    segment_.reset();
    xcb_flush(connection);
  }
}

// Returns either a stream or a problem text. On failure the half-built stream is destroyed on
// return.
X11ScreenStream::Opened X11ScreenStream::open(const QRect &pixels, bool drawPointer) {
  std::unique_ptr<X11ScreenStream> stream(new X11ScreenStream(pixels, drawPointer));
  if (!stream->display_.connect()) {
    return {nullptr, QStringLiteral("cannot connect to the X server")};
  }
  const QRect root = stream->display_.rootBounds();
  // A null rectangle is replaced before the bounds check, which therefore tests the area really
  // used.
  if (pixels.isNull()) {
    stream->area_ = root;
  }
  if (!root.contains(stream->area_)) {
    return {nullptr, QStringLiteral("the rectangle %1,%2,%3,%4 is not inside the screen (%5x%6)")
                         .arg(pixels.x())
                         .arg(pixels.y())
                         .arg(pixels.width())
                         .arg(pixels.height())
                         .arg(root.width())
                         .arg(root.height())};
  }
  if (QString problem = stream->attach(); !problem.isEmpty()) {
    return {nullptr, problem};
  }
  return {std::move(stream), {}};
}

QString X11ScreenStream::attach() {
  xcb_connection_t *connection = display_.connection();
  const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
  if (damage == nullptr || damage->present == 0 || !display_.cursorImage()) {
    return QStringLiteral("the X server offers no DAMAGE or XFIXES extension");
  }
  // The protocol wants the version negotiated before other DAMAGE requests; the answer itself is
  // not needed.
  x11Reply(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
  // The server assigns event numbers at run time, so the base is kept for takeDamage() to compare
  // with.
  damageEvent_ = damage->first_event;
  damage_ = xcb_generate_id(connection);
  // Changes of every window below the root, reported once until taken.
  xcb_damage_create(connection, damage_, display_.root(), XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
  region_ = xcb_generate_id(connection);
  xcb_xfixes_create_region(connection, region_, 0, nullptr);

  auto segment = std::make_unique<Segment>();
  segment->connection = connection;
  // Four bytes a pixel: 1920 x 1080 needs 8294400 bytes.
  const size_t bytes = static_cast<size_t>(area_.width()) * static_cast<size_t>(area_.height()) * 4;
  segment->id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment->id >= 0) {
    void *attached = shmat(segment->id, nullptr, 0);
    // shmat says no with (void *)-1.
    segment->memory = attached == MAP_FAILED ? nullptr : attached;
    if (segment->memory != nullptr) {
      segment->seg = xcb_generate_id(connection);
      // The check waits for the server's answer, so the segment is marked for removal only after
      // the server has attached it or refused.
      const auto error =
          x11Reply(xcb_request_check(connection, xcb_shm_attach_checked(connection, segment->seg, segment->id, 0)));
      if (error) {
        segment->seg = 0;
      }
    }
    // Gone once both sides let go.
    shmctl(segment->id, IPC_RMID, nullptr);
  }
  // Without a server attachment segment_ stays empty, which sends copy() to the plain path; the
  // local holder unmaps the memory on return.
  if (segment->seg != 0) {
    segment_ = std::move(segment);
  }
  return xcb_connection_has_error(connection) == 0 ? QString() : QStringLiteral("the X server closed the connection");
}

QRegion X11ScreenStream::takeDamage() {
  // Drains the whole event queue, since several notices may be waiting and one is enough to fetch
  // the region.
  xcb_connection_t *connection = display_.connection();
  bool notified = false;
  while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
    // The mask clears the top bit, which marks events sent by another client.
    notified = notified || (event->response_type & 0x7f) == damageEvent_ + XCB_DAMAGE_NOTIFY;
    std::free(event);
  }
  if (!notified) {
    return {};
  }
  // Moves the gathered damage into region_ and empties it on the server, so a later change raises
  // a new notice.
  xcb_damage_subtract(connection, damage_, XCB_NONE, region_);
  const auto fetched =
      x11Reply(xcb_xfixes_fetch_region_reply(connection, xcb_xfixes_fetch_region(connection, region_), nullptr));
  if (!fetched) {
    return {};
  }
  QRegion changed;
  const xcb_rectangle_t *rectangles = xcb_xfixes_fetch_region_rectangles(fetched.get());
  const int count = xcb_xfixes_fetch_region_rectangles_length(fetched.get());
  for (int i = 0; i < count; ++i) {
    const QRect rect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
    // Clipped, then made relative to the area: with the area at 100,50, a change at 90,60 sized
    // 30x10 becomes 0,10 sized 20x10.
    changed += rect.intersected(area_).translated(-area_.topLeft());
  }
  return changed;
}

QRegion X11ScreenStream::pointerDamage() {
  xcb_connection_t *connection = display_.connection();
  const auto cursor =
      x11Reply(xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr));
  if (!cursor) {
    return {};
  }
  // The hot spot is the point at the pointer's position, so the image starts that far up and left.
  // Outside the area the box is empty and adds no damage.
  const QRect box = QRect(cursor->x - cursor->xhot, cursor->y - cursor->yhot, cursor->width, cursor->height)
                        .intersected(area_)
                        .translated(-area_.topLeft());
  // The serial catches a new cursor image of the same size in the same place.
  if (box == pointerBox_ && cursor->cursor_serial == pointerSerial_) {
    return {};
  }
  // The old box counts too, because the pointer has to vanish from there.
  QRegion changed = QRegion(box) + QRegion(pointerBox_);
  pointerBox_ = box;
  pointerSerial_ = cursor->cursor_serial;
  return changed;
}

bool X11ScreenStream::copy(QImage &into) {
  xcb_connection_t *connection = display_.connection();
  // The caller's image is reused while size and format fit, which saves an allocation per frame.
  if (into.size() != area_.size() || into.format() != QImage::Format_RGB32) {
    into = QImage(area_.size(), QImage::Format_RGB32);
  }
  if (!segment_) {
    QImage plain = readRootPlainly(connection, display_.root(), area_);
    if (plain.isNull()) {
      return false;
    }
    into = plain.convertToFormat(QImage::Format_RGB32);
    return true;
  }
  const auto reply = x11Reply(xcb_shm_get_image_reply(
      connection,
      xcb_shm_get_image(connection, display_.root(), static_cast<int16_t>(area_.x()), static_cast<int16_t>(area_.y()),
                        static_cast<uint16_t>(area_.width()), static_cast<uint16_t>(area_.height()), ~0U,
                        XCB_IMAGE_FORMAT_Z_PIXMAP, segment_->seg, 0),
      nullptr));
  // Only these depths are accepted, as the row copy below relies on four bytes a pixel.
  if (!reply || (reply->depth != 24 && reply->depth != 32)) {
    return false;
  }
  const auto *source = static_cast<const uchar *>(segment_->memory);
  const size_t row = static_cast<size_t>(area_.width()) * 4;
  for (int y = 0; y < area_.height(); ++y) {
    std::memcpy(into.scanLine(y), source + row * static_cast<size_t>(y), row);
  }
  return true;
}

ScreenStream::Read X11ScreenStream::read(double now, StreamFrame &frame) {
  xcb_connection_t *connection = display_.connection();
  if (xcb_connection_has_error(connection) != 0) {
    return Read::ended;
  }
  QRegion changed = takeDamage();
  if (drawPointer_) {
    changed += pointerDamage();
  }
  // takeDamage() also returns an empty region when the connection breaks, so this must come before
  // the unchanged test.
  if (xcb_connection_has_error(connection) != 0) {
    return Read::ended;
  }
  if (!copyAll_ && changed.isEmpty()) {
    return Read::unchanged;
  }
  if (!copy(frame.image)) {
    copyAll_ = true; // the damage is taken: the next read copies everything
    return xcb_connection_has_error(connection) != 0 ? Read::ended : Read::missed;
  }
  // Painted after the copy, which has already overwritten the pointer of the previous frame.
  if (drawPointer_ && !pointerBox_.isEmpty()) {
    drawPointerSprite(connection, frame.image, area_.topLeft());
  }
  // After a miss the earlier damage is unknown here, so the whole area is reported.
  frame.damage = copyAll_ ? QRegion(QRect(QPoint(0, 0), area_.size())) : changed;
  frame.timestamp = now;
  frame.pointerDrawn = drawPointer_ && !pointerBox_.isEmpty();
  copyAll_ = false;
  return Read::changed;
}
