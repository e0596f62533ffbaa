#pragma once

#include <QColor>

class QPainter;
class QPainterPath;

// The look shared by toasts and cards: a translucent light material that stays
// readable when the desktop has no compositor.
namespace FeedbackStyle {
QColor primaryText();
QColor secondaryText();
QColor successGreen();
void paintMaterial(QPainter &painter, const QPainterPath &shape);
} // namespace FeedbackStyle
