#include "platform/x11/X11ScreenCapture.h"

#include "platform/MainQueue.h"
#include "platform/qt/QtScreens.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtDebug>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> reply(T *raw) {
  return Reply<T>(raw, &std::free);
}

// A 32-bit picture in memory of its own that the system may back with huge pages, so
// filling a whole screen of it costs a few page faults instead of one per 4 KiB.
QImage pictureOfSize(QSize size) {
  const size_t bytes = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()) * 4;
  void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    return {};
  }
  madvise(memory, bytes, MADV_HUGEPAGE);
  struct Mapping {
    void *memory;
    size_t bytes;
  };
  return QImage(
      static_cast<uchar *>(memory), size.width(), size.height(), static_cast<qsizetype>(size.width()) * 4,
      QImage::Format_RGB32,
      [](void *info) {
        const auto *mapping = static_cast<Mapping *>(info);
        munmap(mapping->memory, mapping->bytes);
        delete mapping;
      },
      new Mapping{memory, bytes});
}

CaptureFailure failure(const char *text) {
  return CaptureFailure{QCoreApplication::translate("Capture", text)};
}

// A window of this application that was taken off the screen for a grab.
struct Removed {
  xcb_window_t window;
  bool unmapped; // else its frame was given an empty shape
  // The frame's own shape to give back, in the frame's coordinates; none when it had none.
  std::optional<std::vector<xcb_rectangle_t>> shape;
};

} // namespace

class X11ScreenCapture::Impl {
public:
  explicit Impl(MainQueue &queue) : queue_(queue) {}
  ~Impl() { disconnect(); }

  MainQueue &queue_;

  // Connects on first use and again after the server went away; false without a display.
  bool connect() {
    if (connection_ != nullptr && xcb_connection_has_error(connection_) == 0) {
      return true;
    }
    disconnect();
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) {
      disconnect();
      return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) {
      xcb_screen_next(&it);
    }
    screen_ = it.data;
    root_ = screen_->root;
    const auto shm = reply(xcb_shm_query_version_reply(connection_, xcb_shm_query_version(connection_), nullptr));
    shmWithFd_ = shm && (shm->major_version > 1 || shm->minor_version >= 2);
    const auto fixes =
        reply(xcb_xfixes_query_version_reply(connection_, xcb_xfixes_query_version(connection_, 4, 0), nullptr));
    xfixes_ = fixes != nullptr;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection_, &xcb_shape_id);
    shape_ = shape != nullptr && shape->present != 0;
    clientList_ = atom("_NET_CLIENT_LIST");
    wmPid_ = atom("_NET_WM_PID");
    return xcb_connection_has_error(connection_) == 0;
  }

  void disconnect() {
    segment_.reset();
    if (connection_ != nullptr) {
      xcb_disconnect(connection_);
      connection_ = nullptr;
    }
  }

  xcb_atom_t atom(const char *name) {
    const auto r = reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  std::vector<xcb_window_t> windowList(xcb_window_t window, xcb_atom_t property) {
    std::vector<xcb_window_t> result;
    const auto r = reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_WINDOW, 0, 65536), nullptr));
    if (r && r->format == 32) {
      const auto *values = static_cast<const xcb_window_t *>(xcb_get_property_value(r.get()));
      result.assign(values, values + xcb_get_property_value_length(r.get()) / 4);
    }
    return result;
  }

  std::optional<qint64> windowPid(xcb_window_t window) {
    const auto r = reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, wmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (r && r->format == 32 && xcb_get_property_value_length(r.get()) == 4) {
      return *static_cast<const uint32_t *>(xcb_get_property_value(r.get()));
    }
    return std::nullopt;
  }

  // The child of the root that holds `window`: its frame when a window manager
  // reparented it, else the window itself. None if the window is gone.
  std::optional<xcb_window_t> topLevel(xcb_window_t window) {
    for (int depth = 0; depth < 64; ++depth) {
      const auto tree = reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
      if (!tree) {
        return std::nullopt;
      }
      if (tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) {
        return window;
      }
      window = tree->parent;
    }
    return std::nullopt;
  }

  struct Placement {
    QRect rootRect; // pixels, root coordinates
    bool viewable = false;
  };
  std::optional<Placement> placement(xcb_window_t window) {
    const auto attributes =
        reply(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    const auto geometry = reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    if (!attributes || !geometry) {
      return std::nullopt;
    }
    const auto translated = reply(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!translated) {
      return std::nullopt;
    }
    const int border = geometry->border_width;
    return Placement{QRect(translated->dst_x - border, translated->dst_y - border, geometry->width + 2 * border,
                           geometry->height + 2 * border),
                     attributes->map_state == XCB_MAP_STATE_VIEWABLE};
  }

  static double pixelRatio() {
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->devicePixelRatio() : 1.0;
  }

  ContentResult content(bool onScreenWindowsOnly) {
    ShareableContent content;
    content.applications.push_back({QCoreApplication::applicationPid()});
    for (const QScreen *screen : QGuiApplication::screens()) {
      content.displays.push_back({QtScreens::displayID(*screen)});
    }
    if (!connect()) {
      content.displays.clear(); // the display has gone: nothing can be captured
      return content;
    }
    std::set<qint64> pids{QCoreApplication::applicationPid()};
    std::set<xcb_window_t> seen;
    const double ratio = pixelRatio();
    auto addWindow = [&](xcb_window_t client) {
      const auto frame = topLevel(client);
      if (!frame) {
        return;
      }
      const auto where = placement(*frame);
      if (!where || (onScreenWindowsOnly && !where->viewable)) {
        return;
      }
      const QSizeF points(where->rootRect.width() / ratio, where->rootRect.height() / ratio);
      for (xcb_window_t id : {client, *frame}) {
        if (seen.insert(id).second) {
          content.windows.push_back({id, points, ratio});
        }
      }
      if (const auto pid = windowPid(client)) {
        pids.insert(*pid);
      }
    };
    for (xcb_window_t client : windowList(root_, clientList_)) {
      addWindow(client);
    }
    // Windows no manager handles (menus, tooltips, panels that bypass it).
    const auto tree = reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (tree) {
      const xcb_window_t *children = xcb_query_tree_children(tree.get());
      for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto attributes = reply(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
        if (attributes && attributes->override_redirect != 0) {
          addWindow(children[i]);
        }
      }
    }
    content.applications.clear();
    for (qint64 pid : pids) {
      content.applications.push_back({pid});
    }
    return content;
  }

  // Root pixels of `rect` (already clipped to the root) as a 32-bit image.
  std::optional<QImage> rootPixels(const QRect &rect) {
    if (rect.isEmpty()) {
      return std::nullopt;
    }
    if (shmWithFd_) {
      if (auto image = shmPixels(rect)) {
        return image;
      }
      shmWithFd_ = false; // e.g. a remote display: plain requests from now on
    }
    const auto r = reply(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(rect.x()),
                                          static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                                          static_cast<uint16_t>(rect.height()), ~0U),
                            nullptr));
    if (!r || !supportedDepth(r->depth) || xcb_get_image_data_length(r.get()) < rect.width() * rect.height() * 4) {
      return std::nullopt;
    }
    QImage image = pictureOfSize(rect.size());
    if (image.isNull()) {
      return std::nullopt;
    }
    const uint8_t *data = xcb_get_image_data(r.get());
    for (int y = 0; y < rect.height(); ++y) {
      std::memcpy(image.scanLine(y), data + static_cast<ptrdiff_t>(y) * rect.width() * 4,
                  static_cast<size_t>(rect.width()) * 4);
    }
    return image;
  }

  bool supportedDepth(uint8_t depth) const {
    // 24-bit colour in 32-bit pixels, blue first: the layout of QImage::Format_RGB32.
    return (depth == 24 || depth == 32) && xcb_get_setup(connection_)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  }

  // Through a memory segment shared with the server, a band of rows at a time. The
  // segment is kept from one grab to the next and is small, so the server maps few fresh
  // pages even on a first grab: one page fault per 4 KiB of a whole screen costs more
  // than the copy out of it.
  std::optional<QImage> shmPixels(const QRect &rect) {
    const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
    if (!segment_) {
      segment_ = Segment::attach(connection_, std::max(bandBytes, rowBytes));
    } else if (segment_->bytes < rowBytes) {
      segment_.reset();
      segment_ = Segment::attach(connection_, rowBytes);
    }
    if (!segment_) {
      return std::nullopt;
    }
    QImage image = pictureOfSize(rect.size());
    if (image.isNull()) {
      return std::nullopt;
    }
    // Two bands in flight when the segment holds two: the server fills one while the
    // other is copied out.
    const size_t slots = segment_->bytes >= 2 * rowBytes ? 2 : 1;
    const int bandRows = static_cast<int>(segment_->bytes / slots / rowBytes);
    const int bands = (rect.height() + bandRows - 1) / bandRows;
    const auto offset = [&](int band) { return static_cast<size_t>(band) % slots * bandRows * rowBytes; };
    const auto rowsOf = [&](int band) { return std::min(bandRows, rect.height() - band * bandRows); };
    const auto request = [&](int band) {
      return xcb_shm_get_image(connection_, root_, static_cast<int16_t>(rect.x()),
                               static_cast<int16_t>(rect.y() + band * bandRows), static_cast<uint16_t>(rect.width()),
                               static_cast<uint16_t>(rowsOf(band)), ~0U, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_->id,
                               static_cast<uint32_t>(offset(band)));
    };
    xcb_shm_get_image_cookie_t cookie = request(0);
    for (int band = 0; band < bands; ++band) {
      std::optional<xcb_shm_get_image_cookie_t> next;
      if (slots == 2 && band + 1 < bands) {
        next = request(band + 1);
      }
      const auto r = reply(xcb_shm_get_image_reply(connection_, cookie, nullptr));
      if (!r || !supportedDepth(r->depth)) {
        if (next) {
          xcb_discard_reply(connection_, next->sequence);
        }
        return std::nullopt;
      }
      const auto *bandStart = static_cast<const uchar *>(segment_->memory) + offset(band);
      std::memcpy(image.scanLine(band * bandRows), bandStart, static_cast<size_t>(rowsOf(band)) * rowBytes);
      cookie = next ? *next : (band + 1 < bands ? request(band + 1) : cookie);
    }
    return image;
  }
  static constexpr size_t bandBytes = size_t(2) << 20;

  struct Segment {
    xcb_connection_t *connection = nullptr;
    xcb_shm_seg_t id = 0;
    void *memory = nullptr;
    size_t bytes = 0;

    static std::unique_ptr<Segment> attach(xcb_connection_t *connection, size_t bytes) {
      const int fd = memfd_create("vistel-capture", MFD_CLOEXEC);
      if (fd < 0) {
        return nullptr;
      }
      void *memory = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                         ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                         : MAP_FAILED;
      if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
      }
      auto segment = std::make_unique<Segment>();
      segment->connection = connection;
      segment->id = xcb_generate_id(connection);
      segment->memory = memory;
      segment->bytes = bytes;
      // The server takes the descriptor over.
      if (xcb_generic_error_t *error =
              xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, segment->id, fd, 0))) {
        std::free(error);
        segment->id = 0;
        return nullptr;
      }
      return segment;
    }
    ~Segment() {
      if (id != 0 && xcb_connection_has_error(connection) == 0) {
        xcb_shm_detach(connection, id);
        xcb_flush(connection);
      }
      if (memory != nullptr) {
        munmap(memory, bytes);
      }
    }
  };
  std::unique_ptr<Segment> segment_;

  void drawPointer(QImage &image, const QPoint &origin) {
    if (!xfixes_) {
      return;
    }
    const auto cursor =
        reply(xcb_xfixes_get_cursor_image_reply(connection_, xcb_xfixes_get_cursor_image(connection_), nullptr));
    if (!cursor || cursor->width == 0 || cursor->height == 0) {
      return;
    }
    // XFixes gives premultiplied ARGB, one 32-bit value per pixel.
    const QImage sprite(reinterpret_cast<const uchar *>(xcb_xfixes_get_cursor_image_cursor_image(cursor.get())),
                        cursor->width, cursor->height, static_cast<qsizetype>(cursor->width) * 4,
                        QImage::Format_ARGB32_Premultiplied);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) {
      image = image.convertToFormat(QImage::Format_RGB32);
    }
    QPainter painter(&image);
    painter.drawImage(QPoint(cursor->x - cursor->xhot, cursor->y - cursor->yhot) - origin, sprite);
  }

  // This application's visible top-level windows over `rect`, taken off the screen. When
  // this returns the server has done it: what lay under them is uncovered.
  std::vector<Removed> removeOwnWindows(const QRect &rect) {
    std::vector<Removed> removed;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
      if (!window->isVisible() || window->handle() == nullptr) {
        continue;
      }
      const auto id = static_cast<xcb_window_t>(window->winId());
      const auto top = topLevel(id);
      if (!top) {
        continue;
      }
      const auto where = placement(*top);
      if (!where || !where->viewable || !where->rootRect.intersects(rect)) {
        continue;
      }
      if (*top == id) {
        // Its own top level (no window manager, or one it bypasses): unmapping it is
        // invisible to Qt, which still thinks it is shown.
        xcb_unmap_window(connection_, id);
        removed.push_back({id, true, std::nullopt});
      } else if (shape_) {
        // Managed: the window manager would take an unmap for a withdrawal and moves
        // back what is moved off screen; an empty shape on the frame hides it in place,
        // and no manager hears of it.
        removed.push_back({*top, false, boundingShape(*top)});
        xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, *top, 0,
                             0, 0, nullptr);
      }
    }
    if (!removed.empty()) {
      // The reply comes once the server has handled every request before it.
      std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    return removed;
  }

  std::optional<std::vector<xcb_rectangle_t>> boundingShape(xcb_window_t window) {
    const auto extents =
        reply(xcb_shape_query_extents_reply(connection_, xcb_shape_query_extents(connection_, window), nullptr));
    if (!extents || extents->bounding_shaped == 0) {
      return std::nullopt;
    }
    const auto rectangles = reply(xcb_shape_get_rectangles_reply(
        connection_, xcb_shape_get_rectangles(connection_, window, XCB_SHAPE_SK_BOUNDING), nullptr));
    if (!rectangles) {
      return std::nullopt;
    }
    const xcb_rectangle_t *first = xcb_shape_get_rectangles_rectangles(rectangles.get());
    return std::vector<xcb_rectangle_t>(first, first + xcb_shape_get_rectangles_rectangles_length(rectangles.get()));
  }

  void restore(const std::vector<Removed> &removed) {
    for (const Removed &r : removed) {
      if (r.unmapped) {
        xcb_map_window(connection_, r.window);
      } else if (r.shape) {
        xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, r.window,
                             0, 0, static_cast<uint32_t>(r.shape->size()), r.shape->data());
      } else {
        xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, r.window, 0, 0, XCB_NONE);
      }
    }
    xcb_flush(connection_);
  }

  struct Target {
    QRect rootRect;      // the pixels to read
    QPoint cursorOrigin; // root position of the image's top-left pixel
  };

  // The root rectangle of a display capture: the display's pixels under the source rectangle.
  std::optional<QRect> displayRect(const CaptureFilter &filter, const CaptureConfiguration &configuration) {
    for (const QScreen *screen : QGuiApplication::screens()) {
      if (QtScreens::displayID(*screen) != filter.displayID) {
        continue;
      }
      const double ratio = screen->devicePixelRatio();
      const QPointF origin = QPointF(screen->geometry().topLeft()) * ratio;
      const QRectF source = configuration.sourceRect;
      const QRectF pixels(origin + source.topLeft() * ratio, source.size() * ratio);
      const int left = static_cast<int>(std::floor(pixels.left() + 1e-6));
      const int top = static_cast<int>(std::floor(pixels.top() + 1e-6));
      return QRect(left, top, std::max(1, static_cast<int>(std::lround(pixels.width()))),
                   std::max(1, static_cast<int>(std::lround(pixels.height()))));
    }
    return std::nullopt;
  }

  ImageResult grab(const QRect &wanted, bool cursor, QSize size) {
    const QRect rootBounds(0, 0, screen_->width_in_pixels, screen_->height_in_pixels);
    const QRect clipped = wanted.intersected(rootBounds);
    if (clipped.isEmpty()) {
      return failure(QT_TRANSLATE_NOOP("Capture", "The area is outside the screen."));
    }
    auto pixels = rootPixels(clipped);
    if (!pixels) {
      return failure(QT_TRANSLATE_NOOP("Capture", "The screen could not be read."));
    }
    QImage image = std::move(*pixels);
    if (clipped != wanted) {
      QImage whole(wanted.size(), QImage::Format_RGB32);
      whole.fill(Qt::black);
      QPainter painter(&whole);
      painter.drawImage(clipped.topLeft() - wanted.topLeft(), image);
      painter.end();
      image = whole;
    }
    if (cursor) {
      drawPointer(image, wanted.topLeft());
    }
    if (image.size() != size) {
      image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
  }

  xcb_connection_t *connection_ = nullptr;
  xcb_screen_t *screen_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t clientList_ = XCB_ATOM_NONE;
  xcb_atom_t wmPid_ = XCB_ATOM_NONE;
  bool shmWithFd_ = false;
  bool xfixes_ = false;
  bool shape_ = false;
};

X11ScreenCapture::X11ScreenCapture(MainQueue &queue) : impl_(std::make_unique<Impl>(queue)) {}
X11ScreenCapture::~X11ScreenCapture() = default;

void X11ScreenCapture::shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) {
  ContentResult result = impl_->content(onScreenWindowsOnly);
  impl_->queue_.post([completion = std::move(completion), result = std::move(result)] { completion(result); });
}

void X11ScreenCapture::captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                    std::function<void(ImageResult)> completion) {
  auto answer = [this, completion](ImageResult result) {
    impl_->queue_.post([completion, result = std::move(result)] { completion(result); });
  };
  if (!impl_->connect()) {
    answer(failure(QT_TRANSLATE_NOOP("Capture", "The display could not be found.")));
    return;
  }
  const QSize size(configuration.width, configuration.height);
  if (filter.kind == CaptureFilter::Kind::window) {
    const auto frame = impl_->topLevel(filter.windowID);
    const auto where = frame ? impl_->placement(*frame) : std::nullopt;
    if (!where) {
      answer(failure(QT_TRANSLATE_NOOP("Capture", "The window is no longer available.")));
      return;
    }
    if (!where->viewable) {
      answer(failure(QT_TRANSLATE_NOOP("Capture", "The window is not on screen.")));
      return;
    }
    answer(impl_->grab(where->rootRect, false, size));
    return;
  }

  const auto rect = impl_->displayRect(filter, configuration);
  if (!rect) {
    answer(failure(QT_TRANSLATE_NOOP("Capture", "The display could not be found.")));
    return;
  }
  const bool excludeOwn = std::find(filter.excludedProcessIDs.begin(), filter.excludedProcessIDs.end(),
                                    QCoreApplication::applicationPid()) != filter.excludedProcessIDs.end();
  const std::vector<Removed> removed = excludeOwn ? impl_->removeOwnWindows(*rect) : std::vector<Removed>{};
  if (removed.empty()) {
    answer(impl_->grab(*rect, configuration.showsCursor, size));
    return;
  }
  // What lay under the own windows repaints before the pixels are read.
  impl_->queue_.postAfter(settleSeconds,
                          [this, rect = *rect, cursor = configuration.showsCursor, size, removed, completion] {
                            if (!impl_->connect()) {
                              completion(failure(QT_TRANSLATE_NOOP("Capture", "The display could not be found.")));
                              return;
                            }
                            ImageResult result = impl_->grab(rect, cursor, size);
                            impl_->restore(removed);
                            completion(result);
                          });
}
