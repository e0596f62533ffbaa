// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

class MainQueue;
class QAbstractAnimation;
class QPropertyAnimation;

// Holds the card and slides it horizontally inside its own clipped bounds, which are
// 12 points wider than the card: hidden (just off the right edge), peeking (the
// card's left half showing at the right edge, bobbing 14 points to the left and
// back) and open (all of it). The pointer opens it while on its visible part.
class PeekContainer : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double visualX READ visualX WRITE setVisualX)
  Q_PROPERTY(double bobOffset READ bobOffset WRITE setBobOffset)

public:
  static constexpr double gap = 12;
  static constexpr double bobDistance = 14;
  static constexpr double bobHalfPeriod = 0.8;
  static constexpr double slideInDuration = 0.35;
  static constexpr double openCloseDuration = 0.22;
  static constexpr double slideOutDuration = 0.25;

  PeekContainer(QWidget *hosting, const QSize &size, MainQueue &queue, QWidget *parent = nullptr);
  ~PeekContainer() override;

  QWidget *hosting() const { return hosting_; }
  double contentWidth() const { return contentWidth_; }
  bool isOpen() const { return isOpen_; }
  // The card's frame in the container (x from the left, the card's full height).
  QRectF hostingFrame() const;
  // The part of the card that reports the pointer, after the last completed move.
  std::optional<QRectF> trackingArea() const { return trackingArea_; }
  bool isBobbing() const { return bob_ != nullptr; }

  // Told true when the pointer enters the tracked part and false when it leaves.
  std::function<void(bool)> onHover;
  // Told the card's visible shape and the part of the container it covers now (the
  // rounded card clipped to the container, and its rectangle), whenever it moves.
  std::function<void(const QPainterPath &, const QRectF &)> onShapeChanged;
  QPainterPath shape() const;
  QRectF coveredRect() const;
  // The card's outline in its own coordinates (its rectangle unless told otherwise).
  void setCardShape(const QPainterPath &shape);

  double hiddenX() const { return width(); }
  double peekingX() const { return width() - contentWidth_ * 0.5; }
  double openX() const { return 0; }

  void slideInToPeek();
  void startBobbing();
  // Slides the card to `x` over `duration` (ease-out); `completion` runs on the main
  // queue when the move ends, after the tracking area has been set for the new place.
  void moveToX(double x, double duration, std::function<void()> completion);
  void setOpen(bool open);
  void slideOut(std::function<void()> completion);

  void mouseEntered();
  void mouseExited();
  // The pointer as the toolkit reports it, in container coordinates.
  void pointerMoved(const QPointF &position);
  void pointerLeft();

  double visualX() const { return visualX_; }
  void setVisualX(double x);
  double bobOffset() const { return bobOffset_; }
  void setBobOffset(double offset);

protected:
  bool event(QEvent *event) override;

private:
  void stopBobbing();
  void finishMove(uint64_t generation);
  void placeHosting();
  void trackPointer(std::optional<QPointF> position);

  QWidget *hosting_;
  MainQueue &queue_;
  double contentWidth_;
  bool isOpen_ = false;
  double frameX_;  // where the card is or is going: its frame's origin
  double visualX_; // where it is drawn now, during a slide
  double bobOffset_ = 0;
  QPainterPath cardShape_;
  std::optional<QRectF> trackingArea_;
  bool pointerInside_ = false;
  std::optional<QPointF> lastPointer_;
  QPropertyAnimation *slide_ = nullptr;
  QAbstractAnimation *bob_ = nullptr;
  uint64_t moveGeneration_ = 0;
};
