// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QPointF>
#include <Qt>

class QEvent;
class QWidget;

// Hands pointer events that reach a widget's pixels outside Qt (over a surface of our own
// connection) to the widget's window as Qt's own: it sends enter and leave to the widgets
// under the pointer, presses to the widget under it and the release to the same one, and
// lets ignored events go up to the parents. A second press soon after the first, near it
// and with the pointer still there, is a double click, as Qt tells its own.
class WidgetPointer {
public:
  explicit WidgetPointer(QWidget &window) : window_(window) {}

  // Where the window's top-left lies in the compositor's logical space.
  void setOrigin(const QPoint &origin) { origin_ = origin; }
  // The keyboard's modifiers held now, as far as the compositor tells them.
  void setModifiers(Qt::KeyboardModifiers modifiers) { modifiers_ = modifiers; }

  // Positions in the window's coordinates.
  void entered(const QPointF &at);
  void moved(const QPointF &at);
  // `time`: the press's time stamp in milliseconds.
  void button(const QPointF &at, Qt::MouseButton button, bool pressed, unsigned time);
  void wheel(const QPointF &at, const QPoint &angleDelta);
  void left();
  Qt::MouseButtons buttons() const { return buttons_; }

private:
  void send(QEvent &event);
  QPointF global(const QPointF &at) const { return at + QPointF(origin_); }

  QWidget &window_;
  QPoint origin_;
  Qt::MouseButtons buttons_;
  Qt::KeyboardModifiers modifiers_;
  // The last press, which a second one may make a double click.
  Qt::MouseButton lastPress_ = Qt::NoButton;
  unsigned lastPressTime_ = 0;
  QPointF lastPressAt_;
};
