// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenInfo.h"
#include "selection/MonospacedDigits.h"
#include "selection/SelectionSession.h"

#include <QCoreApplication>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// What an overlay draws, as geometry and text in the overlay's own space: points, origin
// at the bottom-left of its window, y up. The overlay widget paints it as it is.
struct OverlayPlan {
  Q_DECLARE_TR_FUNCTIONS(OverlayPlan)

public:
  // What the plan is made from: the session's state and this overlay's place.
  struct Input {
    SelectionSession::Mode mode = SelectionSession::Mode::area;
    std::optional<QRectF> selection; // global points
    std::optional<WindowInfo> hover;
    QPointF mouse; // global points
    std::optional<QString> title;
    QRectF windowFrame;               // the overlay window's frame, global points
    std::optional<ScreenInfo> screen; // the window's screen, when it is known
  };

  // One label: white text on a dark capsule.
  struct Pill {
    QString text;
    QPointF centre;
    QRectF capsule;
    double radius = 0;
    QRectF textRect;
    bool operator==(const Pill &) const = default;
  };

  // The area outline: a grey hairline just outside the area and a white one just inside.
  struct Outline {
    QRectF outer;
    QRectF inner;
    bool operator==(const Outline &) const = default;
  };

  QRectF bounds;
  // Everything but `hole` is dimmed; without a hole nothing is.
  std::optional<QRectF> hole;
  // The hovered window's rounded accent highlight.
  std::optional<QRectF> windowHighlight;
  std::optional<Outline> outline;
  // The cross-hair guide lines cross at this point (on half points).
  std::optional<QPointF> guides;
  std::optional<Pill> windowLabel;
  std::optional<Pill> sizeLabel;
  std::optional<Pill> hint;

  bool operator==(const OverlayPlan &) const = default;

  // Size of a label's text, every line included.
  using TextMeasure = std::function<QSizeF(const QString &)>;
  static OverlayPlan make(const Input &input, const TextMeasure &measure = measureText);
  static Pill pill(const QString &text, const QPointF &centre, const TextMeasure &measure = measureText);

  // The parts of the overlay whose pixels differ between two plans, in overlay space.
  // Empty when nothing changed.
  static std::vector<QRectF> changedAreas(const OverlayPlan &before, const OverlayPlan &after);

  static QString areaHint();
  static QString windowHint();
  // Labels: the system font at 12 points, medium, with monospaced digits.
  static QFont pillFont();
  static const MonospacedDigits &pillText();
  static QSizeF measureText(const QString &text);

  // Drawing constants.
  static constexpr double baseAlpha = 0.01;
  static constexpr double dimAlpha = 0.08;
  static constexpr double highlightRadius = 10;
  static constexpr double highlightFillAlpha = 0.2;
  static constexpr double highlightLineWidth = 3;
  static constexpr double outerLineWhite = 0.55;
  static constexpr double outerLineAlpha = 0.6;
  static constexpr double guideDash = 4;
  static constexpr double guideBlackAlpha = 0.25;
  static constexpr double guideWhiteAlpha = 0.45;
  static constexpr double pillAlpha = 0.72;
  static constexpr double pillFontSize = 12;
};
