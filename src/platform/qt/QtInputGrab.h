#pragma once

#include "platform/InputGrab.h"

#include <QPointer>
#include <QWidget>

// Keyboard and pointer grabs through Qt's windows (active X grabs on X11).
class QtInputGrab : public InputGrab {
public:
  bool take(QWidget &window) override;
  void release() override;

private:
  QPointer<QWidget> holder_;
};
