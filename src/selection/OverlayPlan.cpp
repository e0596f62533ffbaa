// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/OverlayPlan.h"

#include "selection/MonospacedDigits.h"

#include <QApplication>
#include <QRegion>
#include <cmath>

namespace {

using Mode = SelectionSession::Mode;

// A size as the labels show it: whole points, truncated toward zero.
QString sizeText(const QSizeF &size) {
  return QStringLiteral("%1 × %2").arg(static_cast<long long>(size.width())).arg(static_cast<long long>(size.height()));
}

QString windowLabelText(const WindowInfo &window) {
  QString name = window.owner;
  if (!window.title.isEmpty()) {
    name += QStringLiteral(" — ") + window.title;
  }
  // The name and the size go on two lines, and a window without a title shows its owner alone on
  // the first.
  return name + QStringLiteral("\n") + sizeText(window.frame.size());
}

// Where the area's size label sits: under the area, or inside it near a low bottom edge.
QPointF sizeLabelCentre(const QRectF &r) {
  // The y axis points up, so "under" is a smaller y. An area starting at y 40 gets its label
  // centred at 24; one starting at y 20 would put it at 4, too near the edge, so it goes inside
  // the area at 36.
  const double below = r.y() - 16;
  return {r.x() + r.width() - 36, below > 14 ? below : r.y() + 16};
}

QRegion cover(const QRectF &rect) {
  // Rounds outwards to whole points, so a fractional edge never leaves a partly covered point out
  // of the repaint.
  return QRegion(rect.toAlignedRect());
}

// Pixels touched by hairlines stroked on the edges of `rect` and just beside them.
QRegion edgeBand(const QRectF &rect) {
  // For a rect too small to hold the inner cut, the subtracted region is empty and the whole outer
  // rect counts as edge.
  return cover(rect.adjusted(-2, -2, 2, 2)) - cover(rect.adjusted(2, 2, -2, -2));
}

QRegion guideLines(const QPointF &cross, const QRectF &bounds) {
  // A cross at y 100.5 gives 99.5 to 101.5, rounded outwards to 99 to 102: the one-point line with
  // a point to spare on each side.
  return cover(QRectF(bounds.x(), cross.y() - 1, bounds.width(), 2)) +
         cover(QRectF(cross.x() - 1, bounds.y(), 2, bounds.height()));
}

QRegion pillArea(const OverlayPlan::Pill &pill) {
  return cover(pill.capsule.adjusted(-1, -1, 1, 1));
}

template <class T, class Area>
void addIfChanged(QRegion &damage, const std::optional<T> &before, const std::optional<T> &after, Area area) {
  if (before == after) {
    return;
  }
  // The old place must be repainted to erase the item and the new one to draw it, so a moved item
  // damages both.
  if (before) {
    damage += area(*before);
  }
  if (after) {
    damage += area(*after);
  }
}

} // namespace

QString OverlayPlan::areaHint() {
  return tr("Drag to select  ·  Shift: square  ·  Alt: from centre  ·  Space: pick a window  ·  Esc: cancel");
}

QString OverlayPlan::windowHint() {
  return tr("Click a window  ·  Space: select area  ·  Esc: cancel");
}

QFont OverlayPlan::pillFont() {
  QFont font = QApplication::font();
  font.setPixelSize(static_cast<int>(pillFontSize));
  font.setWeight(QFont::Medium);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

const MonospacedDigits &OverlayPlan::pillText() {
  // Measured once per font: the application's font may change.
  static std::optional<MonospacedDigits> text;
  const QFont font = pillFont();
  if (!text || text->font() != font) {
    text.emplace(font);
  }
  return *text;
}

QSizeF OverlayPlan::measureText(const QString &text) {
  return pillText().size(text);
}

OverlayPlan::Pill OverlayPlan::pill(const QString &text, const QPointF &centre, const TextMeasure &measure) {
  const QSizeF size = measure(text);
  Pill pill;
  pill.text = text;
  pill.centre = centre;
  // Padding of 10 points at the sides and 5 above and below: a text of 100 × 15 gets a capsule of
  // 120 × 25. Half that height is 12.5, so the radius is held at 10, which keeps two-line labels
  // from getting overly round ends.
  pill.capsule = QRectF(centre.x() - size.width() / 2 - 10, centre.y() - size.height() / 2 - 5, size.width() + 20,
                        size.height() + 10);
  pill.radius = std::min(pill.capsule.height() / 2, 10.0);
  pill.textRect = pill.capsule.adjusted(10, 5, -10, -5);
  return pill;
}

OverlayPlan OverlayPlan::make(const Input &input, const TextMeasure &measure) {
  OverlayPlan plan;
  // With y up, Qt's topLeft() is the corner with the smallest x and y, here the bottom-left of the
  // window.
  const QPointF origin = input.windowFrame.topLeft();
  plan.bounds = QRectF(QPointF(0, 0), input.windowFrame.size());

  std::optional<QRectF> r;
  if (input.mode == Mode::area && input.selection) {
    // The area is not clipped to this window: one lying wholly on another screen leaves a hole
    // outside the bounds, and this overlay is dimmed all over.
    r = input.selection->translated(-origin);
  } else if (input.mode == Mode::window && input.hover) {
    r = input.hover->frame.translated(-origin);
  }
  if (r) {
    plan.hole = r;
    if (input.mode == Mode::window) {
      plan.windowHighlight = r;
      plan.windowLabel = pill(windowLabelText(*input.hover), r->center(), measure);
    } else {
      // Half a point either way centres each one-point line on whole points: for a left edge at x
      // 100 the outer line fills 99 to 100 and the inner one 100 to 101.
      plan.outline = Outline{r->adjusted(-0.5, -0.5, 0.5, 0.5), r->adjusted(0.5, 0.5, -0.5, -0.5)};
      plan.sizeLabel = pill(sizeText(r->size()), sizeLabelCentre(*r), measure);
    }
  }

  if (input.mode == Mode::area && rectContainsPoint(input.windowFrame, input.mouse)) {
    const QPointF m = input.mouse - origin;
    // Snapping to the middle of a point keeps the lines sharp, and pointer moves within one point
    // leave the guides equal, so they cause no repaint.
    plan.guides = QPointF(std::floor(m.x()) + 0.5, std::floor(m.y()) + 0.5);
  }

  // The hint gives way once an area is selected; otherwise it shows only on the screen that holds
  // the pointer.
  const bool dragging = input.mode == Mode::area && input.selection;
  if (!dragging && input.screen && rectContainsPoint(input.screen->frame, input.mouse)) {
    const QString prefix = input.title ? *input.title + QStringLiteral(" · ") : QString();
    const QString text = prefix + (input.mode == Mode::window ? windowHint() : areaHint());
    const QRectF v = input.screen->visibleFrame.translated(-origin);
    plan.hint = pill(text, QPointF(v.center().x(), v.y() + 36), measure);
  }
  return plan;
}

std::vector<QRectF> OverlayPlan::changedAreas(const OverlayPlan &before, const OverlayPlan &after) {
  if (before.bounds != after.bounds) {
    return {before.bounds, after.bounds};
  }
  QRegion damage;
  if (before.hole != after.hole) {
    if (before.hole && after.hole) {
      // Only what changes between dimmed and clear, plus the edges drawn over it.
      damage += cover(*before.hole) ^ cover(*after.hole);
      damage += edgeBand(*before.hole) + edgeBand(*after.hole);
    } else {
      // Dimming exists only while there is a hole, so its coming or going changes the pixels
      // everywhere outside it too.
      damage += cover(after.bounds);
    }
  }
  // The highlight is filled, so its whole inside is damaged; the 3 points take in the outer half
  // of its stroke.
  addIfChanged(damage, before.windowHighlight, after.windowHighlight,
               [](const QRectF &r) { return cover(r.adjusted(-3, -3, 3, 3)); });
  // The band reaches 2 points either side of the inner line, which also takes in the outer line
  // one point away.
  addIfChanged(damage, before.outline, after.outline, [](const Outline &o) { return edgeBand(o.inner); });
  addIfChanged(damage, before.guides, after.guides,
               [&](const QPointF &cross) { return guideLines(cross, after.bounds); });
  addIfChanged(damage, before.windowLabel, after.windowLabel, pillArea);
  addIfChanged(damage, before.sizeLabel, after.sizeLabel, pillArea);
  addIfChanged(damage, before.hint, after.hint, pillArea);

  // Holes and labels may reach past the window, so the damage is cut to what this overlay can
  // paint.
  damage &= cover(after.bounds);
  std::vector<QRectF> areas;
  for (const QRect &rect : damage) {
    areas.emplace_back(rect);
  }
  return areas;
}
