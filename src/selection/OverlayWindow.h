#pragma once

#include "platform/ScreenInfo.h"

#include <QImage>
#include <QWidget>

class OverlayView;
class SelectionSession;
class Surfaces;

// The borderless window that covers one screen while a selection runs. Its content
// view draws the selection; the window only holds it, over the screen's full frame.
class OverlayWindow : public QWidget {
public:
  // `backdrop` is the picture of the screen taken before any overlay was shown, or a
  // null image when the desktop shows the screen through the window by itself.
  OverlayWindow(const SelectionSession &session, const ScreenInfo &screen, QImage backdrop, Surfaces &surfaces);
  ~OverlayWindow() override;
  OverlayWindow(const OverlayWindow &) = delete;
  OverlayWindow &operator=(const OverlayWindow &) = delete;

  OverlayView &view() const { return *view_; }
  const ScreenInfo &screen() const { return screen_; }
  // The window's frame in global points.
  QRectF frame() const { return screen_.frame; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  ScreenInfo screen_;
  OverlayView *view_;
};
