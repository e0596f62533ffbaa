#include "platform/x11/X11ScreenSnapshot.h"

#include "platform/qt/GlobalSpace.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

void detachMemory(void *address) {
  shmdt(address);
}

} // namespace

class X11ScreenSnapshot::Impl {
public:
  Impl() {
    if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
      connection_ = x11->connection();
    }
    if (connection_ == nullptr) {
      return;
    }
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const QByteArray selection = QByteArrayLiteral("_NET_WM_CM_S0");
    const auto cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(selection.size()), selection.constData());
    if (auto *reply = xcb_intern_atom_reply(connection_, cookie, nullptr)) {
      compositorSelection_ = reply->atom;
      std::free(reply);
    }
    const auto *shm = xcb_get_extension_data(connection_, &xcb_shm_id);
    sharedMemory_ = shm != nullptr && shm->present != 0;
  }

  bool composites() const {
    if (connection_ == nullptr || compositorSelection_ == XCB_ATOM_NONE) {
      return false;
    }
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
    const QRect wanted(QPointF(logical.x() * scale, logical.y() * scale).toPoint(),
                       QSizeF(logical.width() * scale, logical.height() * scale).toSize());
    const QRect root(0, 0, screen_->width_in_pixels, screen_->height_in_pixels);
    const QRect readable = wanted & root;
    if (readable.isEmpty() || screen_->root_depth < 24) {
      return {};
    }
    QImage image = sharedMemory_ ? readShared(readable) : QImage();
    if (image.isNull()) {
      image = readPlain(readable);
    }
    if (image.isNull()) {
      return {};
    }
    if (readable != wanted) {
      // Parts outside the root window stay black.
      QImage whole(wanted.size(), QImage::Format_RGB32);
      whole.fill(Qt::black);
      QPainter painter(&whole);
      painter.drawImage(readable.topLeft() - wanted.topLeft(), image);
      painter.end();
      image = whole;
    }
    image.setDevicePixelRatio(scale);
    return image;
  }

private:
  // Pixels come as B, G, R, unused: Qt's RGB32 on a little-endian machine, without a copy.
  QImage readShared(const QRect &rect) {
    const auto bytesPerLine = static_cast<qsizetype>(rect.width()) * 4;
    const size_t size = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(rect.height());
    const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0) {
      return {};
    }
    void *address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1)) {
      shmctl(id, IPC_RMID, nullptr);
      return {};
    }
    const xcb_shm_seg_t segment = xcb_generate_id(connection_);
    xcb_shm_attach(connection_, segment, static_cast<uint32_t>(id), 0);
    auto *reply = xcb_shm_get_image_reply(
        connection_,
        xcb_shm_get_image(connection_, screen_->root, static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
                          static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height()), ~0U,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
        nullptr);
    xcb_shm_detach(connection_, segment);
    shmctl(id, IPC_RMID, nullptr); // freed once the last process detaches
    const bool ok = reply != nullptr && reply->depth >= 24;
    std::free(reply);
    if (!ok) {
      shmdt(address);
      return {};
    }
    return QImage(static_cast<uchar *>(address), rect.width(), rect.height(), bytesPerLine, QImage::Format_RGB32,
                  detachMemory, address);
  }

  QImage readPlain(const QRect &rect) {
    auto *reply = xcb_get_image_reply(connection_,
                                      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root,
                                                    static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
                                                    static_cast<uint16_t>(rect.width()),
                                                    static_cast<uint16_t>(rect.height()), ~0U),
                                      nullptr);
    if (reply == nullptr) {
      return {};
    }
    QImage image;
    const auto length = static_cast<qsizetype>(xcb_get_image_data_length(reply));
    const qsizetype bytesPerLine = static_cast<qsizetype>(rect.width()) * 4;
    if (reply->depth >= 24 && length >= bytesPerLine * rect.height()) {
      image = QImage(xcb_get_image_data(reply), rect.width(), rect.height(), bytesPerLine, QImage::Format_RGB32).copy();
    }
    std::free(reply);
    return image;
  }

  xcb_connection_t *connection_ = nullptr;
  xcb_screen_t *screen_ = nullptr;
  xcb_atom_t compositorSelection_ = XCB_ATOM_NONE;
  bool sharedMemory_ = false;
};

X11ScreenSnapshot::X11ScreenSnapshot() : impl_(std::make_unique<Impl>()) {}
X11ScreenSnapshot::~X11ScreenSnapshot() = default;

bool X11ScreenSnapshot::composites() const {
  return impl_->composites();
}

QImage X11ScreenSnapshot::take(const QRectF &globalFrame) {
  return impl_->take(globalFrame);
}
