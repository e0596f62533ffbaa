#include "selection/OverlayWindow.h"

#include "platform/Surfaces.h"
#include "selection/OverlayView.h"

#include <QResizeEvent>

OverlayWindow::OverlayWindow(const SelectionSession &session, const ScreenInfo &screen, QImage backdrop,
                             Surfaces &surfaces)
    : screen_(screen) {
  surfaces.prepare(*this, Surfaces::Kind::overlay);
  const bool seeThrough = backdrop.isNull();
  // Without a picture beneath, the desktop itself must show the screen through the window.
  setAttribute(Qt::WA_TranslucentBackground, seeThrough);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
  view_ = new OverlayView(session, *this, std::move(backdrop));
  surfaces.setFrame(*this, screen.frame);
  view_->setGeometry(rect());
}

OverlayWindow::~OverlayWindow() = default;

void OverlayWindow::resizeEvent(QResizeEvent *event) {
  view_->setGeometry(QRect(QPoint(0, 0), event->size()));
  QWidget::resizeEvent(event);
}
