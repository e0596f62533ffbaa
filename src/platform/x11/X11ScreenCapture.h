#pragma once

#include "platform/ScreenCaptureService.h"

#include <memory>

class MainQueue;

// Screen capture on X11: the root window's pixels through MIT-SHM (plain GetImage where
// shared memory is not available), the pointer from XFixes. The application's own
// windows are taken off the screen for an area capture and put back right after it.
// Answers come on a later turn of the main queue.
class X11ScreenCapture : public ScreenCaptureService {
public:
  explicit X11ScreenCapture(MainQueue &queue);
  ~X11ScreenCapture() override;

  void shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) override;
  void captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                    std::function<void(ImageResult)> completion) override;

  // How long exposed windows get to repaint after own windows were taken away.
  static constexpr double settleSeconds = 0.05;

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};
