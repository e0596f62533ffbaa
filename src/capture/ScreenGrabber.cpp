// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/ScreenGrabber.h"

#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a request for a screen area or a window into an image in two asynchronous steps: the
// capture service is asked for its shareable content, then the display or window is looked up
// there and its picture requested. The completion moves along from step to step and ends with the
// image, the service's own failure passed on, or noDisplay or noWindow when the lookup finds
// nothing. The content callbacks reach the members through `this`, so the grabber must outlive a
// pending content request.
GrabFailure passedOn(const CaptureFailure &failure) {
  return GrabFailure{std::nullopt, failure.localizedDescription};
}

GrabFailure own(GrabError error) {
  return GrabFailure{error, error.localizedDescription()};
}

// The callback holds the completion and nothing of the grabber, so this last step no longer
// depends on the grabber's lifetime.
void captureInto(ScreenCaptureService &service, const CaptureFilter &filter, const CaptureConfiguration &configuration,
                 GrabCompletion completion) {
  service.captureImage(filter, configuration,
                       [completion = std::move(completion)](ScreenCaptureService::ImageResult result) {
                         if (auto *failure = std::get_if<CaptureFailure>(&result)) {
                           completion(passedOn(*failure));
                         } else {
                           completion(std::get<QImage>(std::move(result)));
                         }
                       });
}

} // namespace

ScreenGrabber::ScreenGrabber(ScreenCaptureService &service, Settings &settings, qint64 ownProcessID)
    : service_(service), settings_(settings), ownProcessID_(ownProcessID) {}

int ScreenGrabber::pixels(double points, double scale) {
  // 33 points at scale 1.5 are 49.5 and give 50; 0.2 points at scale 2 are 0.4, round to 0 and are
  // raised to 1, so that no image of zero width or height is requested.
  return std::max(1, static_cast<int>(std::round(points * scale)));
}

CaptureConfiguration ScreenGrabber::areaConfiguration(const QRectF &rect, const ScreenInfo &screen, bool showsCursor) {
  CaptureConfiguration configuration;
  // The source stays in points while the size is in pixels: 300 × 200 points at scale 2 ask for
  // 600 × 400.
  configuration.sourceRect = rect;
  configuration.width = pixels(rect.width(), screen.backingScaleFactor);
  configuration.height = pixels(rect.height(), screen.backingScaleFactor);
  configuration.showsCursor = showsCursor;
  return configuration;
}

CaptureConfiguration ScreenGrabber::windowConfiguration(const ShareableContent::Window &window) {
  CaptureConfiguration configuration;
  configuration.width = pixels(window.contentSize.width(), window.pointPixelScale);
  configuration.height = pixels(window.contentSize.height(), window.pointPixelScale);
  configuration.ignoreShadowsSingleWindow = true;
  configuration.showsCursor = false;
  return configuration;
}

void ScreenGrabber::captureArea(const QRectF &rect, const ScreenInfo &screen, GrabCompletion completion) {
  // `rect` and `screen` are captured by value because the answer comes after this call has
  // returned; `mutable` lets the completion be moved onward.
  service_.shareableContent(true, [this, rect, screen, completion = std::move(completion)](
                                      ScreenCaptureService::ContentResult result) mutable {
    if (auto *failure = std::get_if<CaptureFailure>(&result)) {
      completion(passedOn(*failure));
      return;
    }
    const auto &content = std::get<ShareableContent>(result);
    const auto display = std::find_if(content.displays.begin(), content.displays.end(),
                                      [&](const auto &d) { return d.displayID == screen.displayID; });
    if (display == content.displays.end()) {
      completion(own(GrabError::noDisplay));
      return;
    }
    CaptureFilter filter;
    filter.kind = CaptureFilter::Kind::display;
    filter.displayID = display->displayID;
    for (const auto &application : content.applications) {
      // With no entry for this process the exclusion list stays empty and the capture goes ahead.
      if (application.processID == ownProcessID_) {
        filter.excludedProcessIDs.push_back(application.processID);
      }
    }
    // The pointer setting is read when the content arrives, not when the capture was requested.
    captureInto(service_, filter, areaConfiguration(rect, screen, settings_.showCursor()), std::move(completion));
  });
}

void ScreenGrabber::captureWindow(uint32_t windowID, GrabCompletion completion) {
  service_.shareableContent(
      false, [this, windowID, completion = std::move(completion)](ScreenCaptureService::ContentResult result) mutable {
        if (auto *failure = std::get_if<CaptureFailure>(&result)) {
          completion(passedOn(*failure));
          return;
        }
        const auto &content = std::get<ShareableContent>(result);
        // The window may have closed since its number was taken; the size comes from this fresh
        // entry.
        const auto window = std::find_if(content.windows.begin(), content.windows.end(),
                                         [&](const auto &w) { return w.windowID == windowID; });
        if (window == content.windows.end()) {
          completion(own(GrabError::noWindow));
          return;
        }
        CaptureFilter filter;
        filter.kind = CaptureFilter::Kind::window;
        filter.windowID = window->windowID;
        captureInto(service_, filter, windowConfiguration(*window), std::move(completion));
      });
}
