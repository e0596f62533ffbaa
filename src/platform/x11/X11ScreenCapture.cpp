// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11ScreenCapture.h"

#include "platform/MainQueue.h"
#include "platform/qt/GlobalSpace.h"
#include "platform/qt/QtScreens.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11OwnWindows.h"
#include "platform/x11/X11PointerSprite.h"
#include "platform/x11/X11Reply.h"
#include "platform/x11/X11RootPixels.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Lists what can be captured and turns a display or a window into a picture read from the root
// window. Both requests go through one Impl, whose X connection is shared by the window lookup and
// the pixel reader, and connect() has to succeed before anything is asked of the server. A window
// capture resolves the id to its frame and grabs the frame's rectangle. A display capture maps the
// source rectangle to root pixels and, when own windows had to be removed, waits before it grabs
// and restores them. Answers are delivered by the main queue, not from inside the call.
CaptureFailure failure(const char *text) {
  return CaptureFailure{QCoreApplication::translate("Capture", text)};
}

// Turns X pixel sizes into points for the window list: at a ratio of 2.0 a frame 1600 pixels wide
// is listed as 800 points. The primary screen's ratio serves for every window, and 1.0 keeps the
// division valid without a screen.
double pixelRatio() {
  const QScreen *primary = QGuiApplication::primaryScreen();
  return primary != nullptr ? primary->devicePixelRatio() : 1.0;
}

} // namespace

class X11ScreenCapture::Impl {
public:
  explicit Impl(MainQueue &queue) : queue_(queue) {}

  MainQueue &queue_;
  // Declared before the two members below because both keep a reference to it: members are
  // destroyed in reverse, so the pixel reader can still check the connection when it drops its
  // shared segment.
  X11Display display_;
  X11RootPixels pixels_{display_};
  X11OwnWindows windows_{display_};

  // The windows the window manager lists as its clients. Empty when the EWMH connection is not
  // ready or the request fails; content() then still finds the override-redirect windows.
  std::vector<xcb_window_t> managedWindows() {
    EwmhConnection &ewmh = display_.ewmh();
    std::vector<xcb_window_t> result;
    xcb_ewmh_get_windows_reply_t clients;
    if (ewmh.ready() && xcb_ewmh_get_client_list_reply(&ewmh, xcb_ewmh_get_client_list(&ewmh, display_.screenNumber()),
                                                       &clients, nullptr) != 0) {
      // Copied out first, since the wipe frees the array the reply points to.
      result.assign(clients.windows, clients.windows + clients.windows_len);
      xcb_ewmh_get_windows_reply_wipe(&clients);
    }
    return result;
  }

  // The process id stored in a property on the client window, so content() asks the client and not
  // its frame. None when the property cannot be read.
  std::optional<qint64> windowPid(xcb_window_t window) {
    EwmhConnection &ewmh = display_.ewmh();
    uint32_t pid = 0;
    if (ewmh.ready() && xcb_ewmh_get_wm_pid_reply(&ewmh, xcb_ewmh_get_wm_pid(&ewmh, window), &pid, nullptr) != 0) {
      return pid;
    }
    return std::nullopt;
  }

  ContentResult content(bool onScreenWindowsOnly) {
    ShareableContent content;
    // Stands for the early return below; once windows have been scanned the list is rebuilt from
    // `pids`, which also starts with this process.
    content.applications.push_back({QCoreApplication::applicationPid()});
    for (const QScreen *screen : QGuiApplication::screens()) {
      content.displays.push_back({QtScreens::displayID(*screen)});
    }
    if (!display_.connect()) {
      content.displays.clear(); // the display has gone: nothing can be captured
      return content;
    }
    xcb_connection_t *connection = display_.connection();
    std::set<qint64> pids{QCoreApplication::applicationPid()};
    // Ids already listed. A window without a separate frame appears twice in the {client, *frame}
    // loop, and a top-level window can be met again in the root's tree; either way it is listed
    // once.
    std::set<xcb_window_t> seen;
    const double ratio = pixelRatio();
    auto addWindow = [&](xcb_window_t client) {
      const auto frame = windows_.topLevel(client);
      if (!frame) {
        return;
      }
      // Measured on the frame, so the size includes the decorations and matches the rectangle
      // captureImage() grabs.
      const auto where = windows_.placement(*frame);
      if (!where || (onScreenWindowsOnly && !where->viewable)) {
        return;
      }
      const QSizeF points(where->rootRect.width() / ratio, where->rootRect.height() / ratio);
      // Client and frame are both listed, with the same size, so either id can be looked up.
      for (xcb_window_t id : {client, *frame}) {
        if (seen.insert(id).second) {
          content.windows.push_back({id, points, ratio});
        }
      }
      if (const auto pid = windowPid(client)) {
        pids.insert(*pid);
      }
    };
    for (xcb_window_t client : managedWindows()) {
      addWindow(client);
    }
    // Windows no manager handles (menus, tooltips, panels that bypass it).
    const auto tree = x11Reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, display_.root()), nullptr));
    if (tree) {
      const xcb_window_t *children = xcb_query_tree_children(tree.get());
      for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto attributes = x11Reply(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        // The attributes are null when the window vanished after the tree was read. Children
        // without override_redirect are skipped, as managed ones are reached through the client
        // list.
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

  // The root rectangle of a display capture: the display's pixels under the source rectangle.
  static std::optional<QRect> displayRect(const CaptureFilter &filter, const CaptureConfiguration &configuration) {
    for (const QScreen *screen : QGuiApplication::screens()) {
      if (QtScreens::displayID(*screen) != filter.displayID) {
        continue;
      }
      const double ratio = screen->devicePixelRatio();
      const QPointF origin = QPointF(screen->geometry().topLeft()) * ratio;
      const QRectF source = GlobalSpace::current().onScreen(configuration.sourceRect, screen->geometry());
      const QRectF pixels(origin + source.topLeft() * ratio, source.size() * ratio);
      // The small tolerance absorbs floating-point error before rounding down: an edge computed as
      // 149.9999999 becomes 150, not 149.
      const int left = static_cast<int>(std::floor(pixels.left() + 1e-6));
      const int top = static_cast<int>(std::floor(pixels.top() + 1e-6));
      // Sizes round to the nearest pixel but never reach zero: a width of 0.3 pixels rounds to 0
      // and is raised to 1, so the rectangle is not empty.
      return QRect(left, top, std::max(1, static_cast<int>(std::lround(pixels.width()))),
                   std::max(1, static_cast<int>(std::lround(pixels.height()))));
    }
    return std::nullopt;
  }

  // `wanted` is in root pixels and may reach past the root; `size` is the size of the finished
  // picture. The steps are clip, read, pad, paint the pointer, scale.
  ImageResult grab(const QRect &wanted, bool cursor, QSize size) {
    // The reader needs a rectangle inside the root. With `wanted` at x = -10 and 100 wide, 90
    // columns are read from x = 0 and onBlack() places them 10 pixels in.
    const QRect clipped = wanted.intersected(display_.rootBounds());
    if (clipped.isEmpty()) {
      return failure(QT_TRANSLATE_NOOP("Capture", "The area is outside the screen."));
    }
    auto pixels = pixels_.read(clipped);
    if (!pixels) {
      return failure(QT_TRANSLATE_NOOP("Capture", "The screen could not be read."));
    }
    QImage image = onBlack(*pixels, clipped, wanted);
    // Painted before scaling, while one picture pixel is still one root pixel and
    // `wanted.topLeft()` is a valid origin.
    if (cursor && display_.cursorImage()) {
      drawPointerSprite(display_.connection(), image, wanted.topLeft());
    }
    if (image.size() != size) {
      image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
  }
};

X11ScreenCapture::X11ScreenCapture(MainQueue &queue) : impl_(std::make_unique<Impl>(queue)) {}
X11ScreenCapture::~X11ScreenCapture() = default;

// The list is gathered before this returns; only its delivery waits for the queue.
void X11ScreenCapture::shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) {
  ContentResult result = impl_->content(onScreenWindowsOnly);
  impl_->queue_.post([completion = std::move(completion), result = std::move(result)] { completion(result); });
}

void X11ScreenCapture::captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                    std::function<void(ImageResult)> completion) {
  // `completion` is copied, not moved, because the delayed path below needs it too. The posted
  // closure holds no pointer to this object.
  auto answer = [this, completion](ImageResult result) {
    impl_->queue_.post([completion, result = std::move(result)] { completion(result); });
  };
  if (!impl_->display_.connect()) {
    answer(failure(QT_TRANSLATE_NOOP("Capture", "The display could not be found.")));
    return;
  }
  const QSize size(configuration.width, configuration.height);
  if (filter.kind == CaptureFilter::Kind::window) {
    // The filter may name the client or its frame, since content() lists both; topLevel() leads to
    // the frame from either.
    const auto frame = impl_->windows_.topLevel(filter.windowID);
    const auto where = frame ? impl_->windows_.placement(*frame) : std::nullopt;
    if (!where) {
      answer(failure(QT_TRANSLATE_NOOP("Capture", "The window is no longer available.")));
      return;
    }
    if (!where->viewable) {
      answer(failure(QT_TRANSLATE_NOOP("Capture", "The window is not on screen.")));
      return;
    }
    // The pixels come from the root, so whatever covers the window is in the picture as well. The
    // pointer is left out whatever showsCursor says.
    answer(impl_->grab(where->rootRect, false, size));
    return;
  }

  const auto rect = impl_->displayRect(filter, configuration);
  if (!rect) {
    answer(failure(QT_TRANSLATE_NOOP("Capture", "The display could not be found.")));
    return;
  }
  // Only this process's id is looked for; other ids in the list do not change the capture.
  const bool excludeOwn = std::find(filter.excludedProcessIDs.begin(), filter.excludedProcessIDs.end(),
                                    QCoreApplication::applicationPid()) != filter.excludedProcessIDs.end();
  const auto removed = excludeOwn ? impl_->windows_.remove(*rect) : std::vector<X11OwnWindows::Removed>{};
  // With nothing taken off the screen there is nothing to repaint, so the grab needs no wait.
  if (removed.empty()) {
    answer(impl_->grab(*rect, configuration.showsCursor, size));
    return;
  }
  // What lay under the own windows repaints before the pixels are read.
  impl_->queue_.postAfter(settleSeconds,
                          [this, rect = *rect, cursor = configuration.showsCursor, size, removed, completion] {
                            // The connection is checked again because time has passed since the
                            // first check.
                            if (!impl_->display_.connect()) {
                              completion(failure(QT_TRANSLATE_NOOP("Capture", "The display could not be found.")));
                              return;
                            }
                            ImageResult result = impl_->grab(rect, cursor, size);
                            // Restored whether or not the grab succeeded, and before the caller
                            // hears of it. The completion is then called directly, as this already
                            // runs on a later turn of the queue.
                            impl_->windows_.restore(removed);
                            completion(result);
                          });
}
