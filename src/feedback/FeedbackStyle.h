// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QMargins>

class QPainter;
class QPainterPath;

// The look shared by toasts and cards: a translucent light material that stays
// readable when the desktop has no compositor.
namespace FeedbackStyle {
QColor primaryText();
QColor secondaryText();
QColor successGreen();
QColor warningOrange();
void paintMaterial(QPainter &painter, const QPainterPath &shape);

// The shadow under a toast or card: black at 25 %, blurred by 12 points, 4 points down.
QColor shadowColor();
constexpr double shadowBlur = 12;
constexpr double shadowOffset = 4;
// Room around a panel's content for its shadow to show (points).
QMargins shadowMargins();
} // namespace FeedbackStyle
