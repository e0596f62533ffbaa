// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRectF>
#include <QWidget>

class MainQueue;
class QPainterPath;
class Surfaces;

// The floating panel that holds one toast or card: never focused, never activates
// the application, above normal windows. Ordering it out hides and destroys it.
// Around its content it keeps room for the content's shadow, which it draws where
// the desktop blends translucent windows; elsewhere only the content's shape shows.
class FeedbackPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double alpha READ alpha WRITE showAlpha)

public:
  // `shadowRoom`: how far the shadow may reach past each side of the content (points).
  FeedbackPanel(Surfaces &surfaces, MainQueue &queue, QWidget *content, const QMargins &shadowRoom);

  QWidget *content() const { return content_; }
  // Places the panel so that its content covers `globalFrame` (global points).
  void placeContent(const QRectF &globalFrame);
  // Where the content was placed, in global points.
  QRectF contentFrame() const { return contentFrame_; }
  const QMargins &shadowRoom() const { return shadowRoom_; }
  // Whether the content casts its shadow (the desktop blends the panel's pixels).
  bool castsShadow() const;
  // Shows the panel without activating anything.
  void orderFrontRegardless();
  // Hides the panel at once and frees it on a later turn of the event loop.
  void orderOut();
  bool isOrderedOut() const { return orderedOut_; }
  // Animates the panel's opacity to `alpha` over `seconds`; `completion` runs on
  // the main queue when that time has passed, if the panel is still there.
  void fade(double alpha, double seconds, std::function<void()> completion = {});
  // The opacity the panel is fading to or has.
  double targetAlpha() const { return targetAlpha_; }
  // How opaque the panel shows now, on the way to the target.
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  // Shows the panel at `alpha` for now, leaving the target as it is.
  void showAlpha(double alpha);
  // The content's visible shape and the part of it the pointer reaches (content
  // coordinates): outside the shape nothing of the panel shows but its shadow, and
  // the pointer reaches the windows below.
  void setContentShape(const QPainterPath &shape, const QRectF &hitArea);

private:
  Surfaces &surfaces_;
  MainQueue &queue_;
  QWidget *content_;
  QMargins shadowRoom_;
  QRectF contentFrame_;
  bool orderedOut_ = false;
  double targetAlpha_ = 1;
  double alpha_ = 1;
};
