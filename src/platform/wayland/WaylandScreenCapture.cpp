/*
 * Captures displays and windows by copying a region of one output over the shared screencopy link.
 * The windows come from sway's tree, and a window request is turned into an output and a region
 * relative to it; a display request brings its own region. The copy is made during the call, and
 * its image or failure text is posted to the main queue, so completions do not run inside the
 * request.
 */
#include "platform/wayland/WaylandScreenCapture.h"

#include "platform/MainQueue.h"
#include "platform/qt/QtScreens.h"
#include "platform/wayland/ScreencopyLink.h"
#include "platform/wayland/SwayIpc.h"
#include "platform/wayland/SwayTree.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

CaptureFailure failure(const QString &text) {
  return CaptureFailure{text};
}

const QScreen *screenOf(uint32_t displayID) {
  for (const QScreen *screen : QGuiApplication::screens()) {
    if (QtScreens::displayID(*screen) == displayID) {
      return screen;
    }
  }
  // No screen has this ID, for instance because it was unplugged after it was listed.
  return nullptr;
}

// The output that shows the middle of a logical rectangle.
const QScreen *screenShowing(const QRect &rect) {
  for (const QScreen *screen : QGuiApplication::screens()) {
    // A window across two outputs belongs to the one holding its middle; with its middle on none,
    // it has no screen.
    if (screen->geometry().contains(rect.center())) {
      return screen;
    }
  }
  return nullptr;
}

std::vector<SwayWindow> windowsShown() {
  SwayIpc sway(SwayIpc::socketFromEnvironment());
  const std::optional<QJsonDocument> tree = sway.ask(SwayIpc::getTree);
  // No answer from sway gives an empty list: displays can still be listed and captured, while a
  // window request ends as not found.
  return tree ? swayWindows(*tree) : std::vector<SwayWindow>{};
}

} // namespace

WaylandScreenCapture::WaylandScreenCapture(MainQueue &queue, std::shared_ptr<ScreencopyLink> link)
    : queue_(queue), link_(std::move(link)) {}

void WaylandScreenCapture::shareableContent(bool, std::function<void(ContentResult)> completion) {
  ShareableContent content;
  content.applications.push_back({QCoreApplication::applicationPid()});
  for (const QScreen *screen : QGuiApplication::screens()) {
    content.displays.push_back({QtScreens::displayID(*screen)});
  }
  for (const SwayWindow &window : windowsShown()) {
    const QScreen *screen = screenShowing(window.rect);
    // A window whose middle is on no output is still listed, with a scale of 1.
    content.windows.push_back({window.id, QSizeF(window.rect.size()), screen ? screen->devicePixelRatio() : 1.0});
  }
  queue_.post([completion = std::move(completion), content] { completion(content); });
}

void WaylandScreenCapture::captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                        std::function<void(ImageResult)> completion) {
  ImageResult result = capture(filter, configuration);
  queue_.post([completion = std::move(completion), result = std::move(result)] { completion(result); });
}

ScreenCaptureService::ImageResult WaylandScreenCapture::capture(const CaptureFilter &filter,
                                                                const CaptureConfiguration &configuration) {
  const QScreen *screen = nullptr;
  QRect region;
  if (filter.kind == CaptureFilter::Kind::window) {
    // A window is the part of its output it covers, whatever lies over it.
    const std::vector<SwayWindow> windows = windowsShown();
    // The windows are asked for again, since this one may have moved or closed since it was
    // listed.
    const auto window =
        std::find_if(windows.begin(), windows.end(), [&](const SwayWindow &w) { return w.id == filter.windowID; });
    screen = window != windows.end() ? screenShowing(window->rect) : nullptr;
    if (screen == nullptr) {
      return failure(QStringLiteral("The window could not be found."));
    }
    // Clip first, then shift to the output's own origin. A 400x300 window at (1900, 100) on a
    // 1920x1080 output at (1920, 0) is cut to 380x300 at (1920, 100), which becomes (0, 100) on
    // the output.
    region = (window->rect & screen->geometry()).translated(-screen->geometry().topLeft());
  } else {
    screen = screenOf(filter.displayID);
    if (screen == nullptr) {
      return failure(QStringLiteral("The display could not be found."));
    }
    // Rounded outwards so no asked-for edge is lost: x 10.5 with width 20 becomes x 10 with width
    // 21.
    region = configuration.sourceRect.toAlignedRect();
  }
  auto connection = link_->connection();
  // The link gives either a connection or the text of what went wrong, which is passed on as the
  // failure.
  if (const auto *problem = std::get_if<QString>(&connection)) {
    return failure(*problem);
  }
  Screencopy::Result copied =
      std::get<Screencopy *>(connection)
          ->capture(screen->name(), region, configuration.showsCursor, ScreencopyLink::requestTimeout);
  if (const auto *problem = std::get_if<QString>(&copied)) {
    return failure(*problem);
  }
  QImage image = std::get<QImage>(std::move(copied));
  // The caller gets exactly the size it asked for, even where that changes the proportions
  // slightly.
  const QSize wanted(configuration.width, configuration.height);
  if (image.size() != wanted) {
    // The output's scale differs from what Qt reports (a fractional one): fit the request.
    image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return image;
}
