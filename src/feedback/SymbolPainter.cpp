// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/SymbolPainter.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <functional>

// Every symbol is designed on a 24 × 24 grid and scaled into the target square.
namespace {

// Maps symbol names to vector shapes and fills them in one colour. Small helpers build lines, arcs
// and outlines; the table's builders combine them into one path, turning strokes into filled areas
// so that parts can be joined or cut out of each other. `paint` looks up the builder, runs it and
// scales the path from the grid to the target. The table of theme names is separate: it serves
// callers that prefer a desktop icon and has no effect on painting.
constexpr double line = 2.0; // stroke width of outlined symbols

// Returns the area a pen would cover, as a path to be filled, so `paint` needs no pen and the
// stroke scales with the symbol. Half of `width` lies on each side of the line: a circle of radius
// 9.5 with width 2 becomes a ring from 8.5 to 10.5.
QPainterPath stroked(const QPainterPath &path, double width = line, Qt::PenCapStyle cap = Qt::RoundCap) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(path).simplified();
}

QPainterPath circle(double cx, double cy, double r) {
  QPainterPath path;
  path.addEllipse(QPointF(cx, cy), r, r);
  return path;
}

QPainterPath roundedRect(double x, double y, double w, double h, double r) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), r, r);
  return path;
}

// Leaves the line open; callers that need a filled polygon or a joined last corner call
// `closeSubpath` themselves. An empty list gives an empty path.
QPainterPath polyline(std::initializer_list<QPointF> points) {
  QPainterPath path;
  bool first = true;
  for (const QPointF &p : points) {
    if (first) {
      path.moveTo(p);
      first = false;
    } else {
      path.lineTo(p);
    }
  }
  return path;
}

// Angles follow Qt: 0 is at three o'clock and positive sweeps run counterclockwise. `arcMoveTo`
// puts the path at the arc's start first; otherwise `arcTo` would add a line from the path's
// origin to it.
QPainterPath arc(double cx, double cy, double r, double startDegrees, double sweepDegrees) {
  QPainterPath path;
  const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
  path.arcMoveTo(box, startDegrees);
  path.arcTo(box, startDegrees, sweepDegrees);
  return path;
}

QPainterPath checkmark() {
  return polyline({{7.5, 12.5}, {10.5, 15.5}, {16.5, 8.5}});
}

// The bar's round caps reach 1.1 beyond `top` and `bottom`, so `dotY` must leave room for them.
// With 7, 13 and 16.5 the bar ends at 14.1 and the dot, of radius 1.3, begins at 15.2.
QPainterPath exclamation(double top, double bottom, double dotY) {
  QPainterPath path = stroked(polyline({{12, top}, {12, bottom}}), 2.2);
  path.addPath(circle(12, dotY, 1.3));
  return path.simplified();
}

// Closed, so it can be filled or stroked. The tab's top edge is at y = 5 and the rest of the
// folder starts at y = 7; the `quadTo` calls round the outer corners.
QPainterPath folderShape() {
  QPainterPath path;
  path.moveTo(3, 7);
  path.quadTo(3, 5, 5, 5);
  path.lineTo(9.5, 5);
  path.lineTo(11.5, 7);
  path.lineTo(19, 7);
  path.quadTo(21, 7, 21, 9);
  path.lineTo(21, 17);
  path.quadTo(21, 19, 19, 19);
  path.lineTo(5, 19);
  path.quadTo(3, 19, 3, 17);
  path.closeSubpath();
  return path;
}

// Tapers from 12 wide at the top to about 10 near the bottom. It starts at y = 8 to leave room for
// the lid, whose bar is centred on y = 6.
QPainterPath trashBody() {
  QPainterPath path;
  path.moveTo(6, 8);
  path.lineTo(18, 8);
  path.lineTo(17, 19.5);
  path.quadTo(16.8, 21, 15.3, 21);
  path.lineTo(8.7, 21);
  path.quadTo(7.2, 21, 7, 19.5);
  path.closeSubpath();
  return path;
}

QPainterPath trashLid() {
  QPainterPath path = stroked(polyline({{4, 6}, {20, 6}}));
  path.addPath(stroked(polyline({{9.5, 6}, {9.5, 3.5}, {14.5, 3.5}, {14.5, 6}}), 1.8));
  return path.simplified();
}

// Draws four separate L shapes, `inset` from the grid's edges, with legs `arm` long. With 3 and
// 4.5 the top-left one runs from (3, 7.5) through (3, 3) to (7.5, 3).
QPainterPath cornerBrackets(double inset, double arm) {
  QPainterPath path;
  const double a = inset, b = 24 - inset;
  path.addPath(polyline({{a, a + arm}, {a, a}, {a + arm, a}}));
  path.addPath(polyline({{b - arm, a}, {b, a}, {b, a + arm}}));
  path.addPath(polyline({{b, b - arm}, {b, b}, {b - arm, b}}));
  path.addPath(polyline({{a + arm, b}, {a, b}, {a, b - arm}}));
  return stroked(path);
}

QPainterPath arrowHead(QPointF tip, QPointF back1, QPointF back2) {
  QPainterPath path;
  path.moveTo(tip);
  path.lineTo(back1);
  path.lineTo(back2);
  path.closeSubpath();
  return path;
}

QPainterPath photoScene(const QRectF &frame) {
  // A sun and two hills inside `frame`.
  QPainterPath path;
  // Both radii come from the height, so the sun stays round in a wide frame. In a frame 14 by 10
  // at (5, 7) its centre is (9.2, 10.2) and its radius 1.2, clear of the hill below.
  path.addEllipse(QPointF(frame.left() + frame.width() * 0.3, frame.top() + frame.height() * 0.32),
                  frame.height() * 0.12, frame.height() * 0.12);
  QPainterPath hills;
  hills.moveTo(frame.left(), frame.bottom());
  hills.lineTo(frame.left() + frame.width() * 0.35, frame.top() + frame.height() * 0.55);
  hills.lineTo(frame.left() + frame.width() * 0.55, frame.top() + frame.height() * 0.75);
  hills.lineTo(frame.left() + frame.width() * 0.72, frame.top() + frame.height() * 0.5);
  hills.lineTo(frame.right(), frame.bottom());
  hills.closeSubpath();
  path.addPath(hills);
  return path;
}

using Builder = std::function<QPainterPath()>;

// Built once, on first use, and then shared. It holds builders rather than finished paths, so a
// symbol's geometry is computed when it is painted and nothing is spent on symbols that aren't.
const QHash<QString, Builder> &symbols() {
  static const QHash<QString, Builder> table = {
      {QStringLiteral("checkmark.circle.fill"),
       [] { return circle(12, 12, 10).subtracted(stroked(checkmark(), 2.4)); }},
      {QStringLiteral("exclamationmark.circle"),
       [] {
         QPainterPath path = stroked(circle(12, 12, 9.5));
         // Mark and ring don't overlap, so the two can be added without merging them.
         path.addPath(exclamation(7, 13, 16.5));
         return path;
       }},
      {QStringLiteral("exclamationmark.triangle.fill"),
       [] {
         QPainterPath triangle = polyline({{12, 3.5}, {21.5, 20}, {2.5, 20}});
         // Closing before stroking gives the last corner the same round join as the others. The
         // stroke then widens the triangle by 1.25 on each side and rounds its corners.
         triangle.closeSubpath();
         QPainterPath rounded = triangle.united(stroked(triangle, 2.5));
         return rounded.subtracted(exclamation(9, 14.5, 17.2));
       }},
      {QStringLiteral("xmark.circle.fill"),
       [] {
         QPainterPath cross = polyline({{8.5, 8.5}, {15.5, 15.5}});
         cross.addPath(polyline({{15.5, 8.5}, {8.5, 15.5}}));
         return circle(12, 12, 10).subtracted(stroked(cross, 2.2));
       }},
      {QStringLiteral("record.circle.fill"),
       [] {
         // The ring spans radii 7 to 10 and the dot ends at 5, which leaves a gap of 2 between
         // them.
         QPainterPath path = circle(12, 12, 10).subtracted(circle(12, 12, 7));
         path.addPath(circle(12, 12, 5));
         return path;
       }},
      {QStringLiteral("trash"),
       [] {
         QPainterPath path = stroked(trashBody());
         path.addPath(trashLid());
         path.addPath(stroked(polyline({{10, 11}, {10, 18}}), 1.6));
         path.addPath(stroked(polyline({{14, 11}, {14, 18}}), 1.6));
         return path.simplified();
       }},
      {QStringLiteral("trash.fill"),
       [] {
         // The body grows by only 0.5 on each side, so its top reaches 7.5 and stays clear of the
         // lid, whose bar ends at 7. The two slits are cut before the lid is added.
         QPainterPath body = trashBody().united(stroked(trashBody(), 1));
         body = body.subtracted(stroked(polyline({{10, 11}, {10, 18}}), 1.6));
         body = body.subtracted(stroked(polyline({{14, 11}, {14, 18}}), 1.6));
         body.addPath(trashLid());
         return body.simplified();
       }},
      {QStringLiteral("doc.on.doc"),
       [] {
         QPainterPath back = roundedRect(4, 3, 11, 14, 2);
         QPainterPath front = roundedRect(9, 7, 11, 14, 2);
         // Cuts the back page away under the front one and a margin around it. The margin is 1.5
         // wide and the front's own outline takes 1 of it, so a gap of 0.5 separates the pages.
         QPainterPath path = stroked(back).subtracted(front.united(stroked(front, 3)));
         path.addPath(stroked(front));
         return path.simplified();
       }},
      {QStringLiteral("doc.on.clipboard.fill"),
       [] {
         QPainterPath board = roundedRect(5, 4.5, 14, 17, 2.5);
         QPainterPath clip = roundedRect(8.5, 2.5, 7, 4, 1.5);
         // The clip is filled without an outline, so the whole margin of 1.2 remains as a gap
         // between it and the board.
         QPainterPath path = board.subtracted(clip.united(stroked(clip, 2.4)));
         path.addPath(clip);
         path = path.subtracted(stroked(polyline({{9, 11}, {15, 11}}), 1.6));
         path = path.subtracted(stroked(polyline({{9, 14.5}, {15, 14.5}}), 1.6));
         path = path.subtracted(stroked(polyline({{9, 18}, {13, 18}}), 1.6));
         return path.simplified();
       }},
      {QStringLiteral("folder"), [] { return stroked(folderShape()); }},
      {QStringLiteral("folder.fill"), [] { return folderShape().united(stroked(folderShape(), 1)); }},
      {QStringLiteral("timer"),
       [] {
         QPainterPath path = stroked(circle(12, 13.5, 8));
         path.addPath(stroked(polyline({{12, 13.5}, {15, 10}})));
         path.addPath(stroked(polyline({{10, 2.5}, {14, 2.5}})));
         // The stem ends at y = 5.5, exactly the top of the dial's centre line (13.5 - 8), so it
         // joins the ring.
         path.addPath(stroked(polyline({{12, 2.5}, {12, 5.5}})));
         return path.simplified();
       }},
      {QStringLiteral("clock.arrow.circlepath"),
       [] {
         // Runs clockwise from 200 degrees, on the left just below the centre, to 240 degrees,
         // which leaves a 40-degree gap at the lower left.
         QPainterPath path = stroked(arc(12.5, 12, 8.5, 200, -320));
         const QPointF start = arc(12.5, 12, 8.5, 200, -320).pointAtPercent(0);
         // The head is placed relative to the arc's first point, about (4.5, 14.9). Its tip lies
         // 3.5 below that point, so it points down into the gap; changing the arc's start angle
         // means adjusting these offsets.
         path.addPath(arrowHead(start + QPointF(-0.5, 3.5), start + QPointF(-3.8, -1.8), start + QPointF(3.2, -1.0)));
         path.addPath(stroked(polyline({{12.5, 7.5}, {12.5, 12}, {15.5, 14}})));
         return path.simplified();
       }},
      {QStringLiteral("arrow.counterclockwise"),
       [] {
         // Runs counterclockwise from 110 degrees to 410, that is 50, so the gap of 60 degrees is
         // at the top, slightly to the right. The head sits at the start and points left.
         const QPainterPath ring = arc(12, 13, 8, 110, 300);
         QPainterPath path = stroked(ring);
         const QPointF start = ring.pointAtPercent(0);
         path.addPath(arrowHead(start + QPointF(-4.5, -0.5), start + QPointF(1.5, -4.5), start + QPointF(1.8, 3.2)));
         return path.simplified();
       }},
      {QStringLiteral("rectangle.dashed"),
       [] {
         QPainterPath outline = roundedRect(3, 5, 18, 14, 2);
         QPainterPathStroker stroker;
         stroker.setWidth(line);
         // Round caps, which `stroked` uses by default, would lengthen each dash by half the
         // stroke width at both ends and eat into the gaps.
         stroker.setCapStyle(Qt::FlatCap);
         stroker.setDashPattern({1.6, 1.4});
         return stroker.createStroke(outline).simplified();
       }},
      {QStringLiteral("macwindow"),
       [] {
         QPainterPath path = stroked(roundedRect(3, 4, 18, 16, 2.5));
         path.addPath(stroked(polyline({{3, 8.5}, {21, 8.5}})));
         return path.simplified();
       }},
      {QStringLiteral("display"),
       [] {
         QPainterPath path = stroked(roundedRect(2.5, 3.5, 19, 13, 2));
         path.addPath(stroked(polyline({{12, 16.5}, {12, 20}})));
         path.addPath(stroked(polyline({{8, 20.5}, {16, 20.5}})));
         return path.simplified();
       }},
      {QStringLiteral("text.viewfinder"),
       [] {
         QPainterPath path = cornerBrackets(3, 4.5);
         path.addPath(stroked(polyline({{8, 9}, {16, 9}})));
         path.addPath(stroked(polyline({{8, 12}, {16, 12}})));
         path.addPath(stroked(polyline({{8, 15}, {13, 15}})));
         return path.simplified();
       }},
      {QStringLiteral("magnifyingglass"),
       [] {
         QPainterPath path = stroked(circle(10, 10, 6));
         path.addPath(stroked(polyline({{14.5, 14.5}, {20, 20}}), 2.6));
         return path.simplified();
       }},
      {QStringLiteral("globe"),
       [] {
         QPainterPath path = stroked(circle(12, 12, 8.5));
         QPainterPath meridian;
         // As tall as the circle, from 3.5 to 20.5, so the meridian meets it at both poles.
         meridian.addEllipse(QRectF(8, 3.5, 8, 17));
         path.addPath(stroked(meridian));
         path.addPath(stroked(polyline({{3.5, 12}, {20.5, 12}})));
         path.addPath(stroked(polyline({{12, 3.5}, {12, 20.5}})));
         return path.simplified();
       }},
      {QStringLiteral("ellipsis"),
       [] {
         QPainterPath path = circle(5, 12, 1.9);
         path.addPath(circle(12, 12, 1.9));
         path.addPath(circle(19, 12, 1.9));
         return path;
       }},
      {QStringLiteral("gearshape"),
       [] {
         QPainterPath gear = circle(12, 12, 7);
         for (int i = 0; i < 8; ++i) {
           // The tooth at twelve o'clock reaches down to y = 6.8 while the wheel's top is at y =
           // 5, so they overlap and the union is one piece.
           QPainterPath tooth = roundedRect(10.3, 1.8, 3.4, 5, 0.8);
           QTransform turn;
           // Turns about the grid's centre: Qt applies the last call to the points first, so they
           // move to the origin, rotate and move back. For `i` = 2 the top tooth turns by 90
           // degrees and ends on the right.
           turn.translate(12, 12);
           turn.rotate(45.0 * i);
           turn.translate(-12, -12);
           gear = gear.united(turn.map(tooth));
         }
         return gear.subtracted(circle(12, 12, 3.2));
       }},
      {QStringLiteral("camera.fill"),
       [] {
         QPainterPath body = roundedRect(2.5, 7, 19, 13, 2.5);
         QPainterPath top = roundedRect(8, 4.5, 8, 4, 1.5);
         QPainterPath path = body.united(top);
         // A hole of radius 4.6 with a disc of radius 3 inside leaves a clear ring 1.6 wide around
         // the lens.
         path = path.subtracted(circle(12, 13.5, 4.6));
         path.addPath(circle(12, 13.5, 3));
         return path.simplified();
       }},
      {QStringLiteral("qrcode"),
       [] {
         QPainterPath path;
         // Three corners get a finder square and the fourth, at the lower right, gets loose dots.
         // Each finder has a wall 1.6 thick, then a gap of 1 around its central square.
         for (const QPointF &corner : {QPointF(3, 3), QPointF(14, 3), QPointF(3, 14)}) {
           QPainterPath finder = roundedRect(corner.x(), corner.y(), 7, 7, 1)
                                     .subtracted(roundedRect(corner.x() + 1.6, corner.y() + 1.6, 3.8, 3.8, 0.5));
           finder.addRect(corner.x() + 2.6, corner.y() + 2.6, 1.8, 1.8);
           path.addPath(finder);
         }
         for (const QPointF &dot : {QPointF(14, 14), QPointF(18.5, 14), QPointF(16.2, 16.2), QPointF(14, 18.5),
                                    QPointF(18.5, 18.5), QPointF(11, 11)}) {
           path.addRect(dot.x(), dot.y(), 2.5, 2.5);
         }
         // Some dots overlap, such as those at (14, 14) and (16.2, 16.2), which share the corner
         // from 16.2 to 16.5, so the shapes are merged.
         return path.simplified();
       }},
      {QStringLiteral("photo.fill"),
       [] { return roundedRect(2.5, 4.5, 19, 15, 2.5).subtracted(photoScene(QRectF(5, 7, 14, 10))); }},
      {QStringLiteral("photo.on.rectangle.angled"),
       [] {
         QTransform tilt;
         tilt.translate(12, 12);
         // Negative angles turn counterclockwise on screen, because y grows downwards.
         tilt.rotate(-10);
         tilt.translate(-12, -12);
         QPainterPath front = roundedRect(6, 7, 16, 12.5, 2);
         QPainterPath back = tilt.map(roundedRect(2, 4, 15, 12, 2));
         // The same margin as for the two pages of "doc.on.doc": 1.5 is cut and 1 is covered by
         // the front's outline.
         QPainterPath path = stroked(back).subtracted(front.united(stroked(front, 3)));
         path.addPath(stroked(front));
         path.addPath(photoScene(QRectF(8, 9.5, 12, 8)));
         return path.simplified();
       }},
      {QStringLiteral("square.and.arrow.down.fill"),
       [] {
         QPainterPath tray;
         tray.moveTo(8, 9);
         tray.lineTo(5.5, 9);
         tray.quadTo(3.5, 9, 3.5, 11);
         tray.lineTo(3.5, 19);
         tray.quadTo(3.5, 21, 5.5, 21);
         tray.lineTo(18.5, 21);
         tray.quadTo(20.5, 21, 20.5, 19);
         tray.lineTo(20.5, 11);
         tray.quadTo(20.5, 9, 18.5, 9);
         tray.lineTo(16, 9);
         // Closes straight across the top from x = 16 to x = 8. The opening for the arrow comes
         // from the cuts below, not from this outline.
         tray.closeSubpath();
         QPainterPath arrow = stroked(polyline({{12, 2.5}, {12, 14}}), 2.2);
         arrow.addPath(stroked(polyline({{8, 10.5}, {12, 14.5}, {16, 10.5}}), 2.2));
         // Cuts along the arrow's own lines with a wider stroke, so the clearance follows its
         // shape: (5.5 - 2.2) / 2 = 1.65 on each side. The arrow is added only afterwards, or it
         // would be cut away too.
         QPainterPath path = tray.subtracted(stroked(polyline({{12, 2.5}, {12, 14}}), 5.5));
         path = path.subtracted(stroked(polyline({{8, 10.5}, {12, 14.5}, {16, 10.5}}), 5.5));
         path.addPath(arrow);
         return path.simplified();
       }},
      {QStringLiteral("speaker.wave.2.fill"),
       [] {
         QPainterPath speaker = polyline({{2.5, 9}, {6.5, 9}, {11.5, 4.5}, {11.5, 19.5}, {6.5, 15}, {2.5, 15}});
         speaker.closeSubpath();
         QPainterPath path = speaker.united(stroked(speaker, 1));
         // Both waves are centred on (12, 12) and span 0 degrees evenly, so they open to the right
         // of the speaker.
         path.addPath(stroked(arc(12, 12, 4.5, -45, 90)));
         path.addPath(stroked(arc(12, 12, 8.5, -50, 100)));
         return path.simplified();
       }},
      {QStringLiteral("cursorarrow"),
       [] {
         QPainterPath arrow = polyline({{6, 3}, {6, 19}, {10, 15.5}, {12.8, 21}, {15.2, 19.8}, {12.5, 14.5}, {18, 14}});
         arrow.closeSubpath();
         return arrow.united(stroked(arrow, 1));
       }},
      {QStringLiteral("power"),
       [] {
         // Runs clockwise from 60 degrees to 120, leaving the top 60 degrees open for the vertical
         // bar at x = 12.
         QPainterPath path = stroked(arc(12, 13, 8, 60, -300));
         path.addPath(stroked(polyline({{12, 2.5}, {12, 11.5}})));
         return path.simplified();
       }},
  };
  return table;
}

} // namespace

namespace SymbolPainter {

// Tells whether a drawing exists here; a theme name alone doesn't count.
bool knows(const QString &name) {
  return symbols().contains(name);
}

void paint(QPainter &painter, const QString &name, const QRectF &rect, const QColor &color) {
  const auto found = symbols().constFind(name);
  // A name without a drawing gives a small dot of radius 4 instead of an empty space or an error.
  // The builder runs on each call, as its result isn't kept.
  const QPainterPath path = found != symbols().constEnd() ? found.value()() : circle(12, 12, 4);
  const double side = std::min(rect.width(), rect.height());
  painter.save();
  // Centres the largest square that fits. In a rectangle 32 by 16 at the origin the side is 16, so
  // the symbol starts at x = 8, y = 0, and each grid unit becomes 2/3 of a unit.
  painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
  painter.scale(side / 24, side / 24);
  // Line widths are already part of the path, so a pen would thicken the symbol.
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPath(path);
  painter.restore();
}

// Gives the desktop theme's name for a symbol. Outlined and filled variants can share one, as
// "trash" and "trash.fill" do, so their difference is lost when the theme's icon is used.
QString themeName(const QString &name) {
  static const QHash<QString, QString> names = {
      {QStringLiteral("trash"), QStringLiteral("user-trash")},
      {QStringLiteral("trash.fill"), QStringLiteral("user-trash")},
      {QStringLiteral("folder"), QStringLiteral("folder")},
      {QStringLiteral("folder.fill"), QStringLiteral("folder")},
      {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy")},
      {QStringLiteral("doc.on.clipboard.fill"), QStringLiteral("edit-paste")},
      {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("dialog-warning")},
      {QStringLiteral("display"), QStringLiteral("video-display")},
      {QStringLiteral("camera.fill"), QStringLiteral("camera-photo")},
      {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("document-open-recent")},
      {QStringLiteral("gearshape"), QStringLiteral("preferences-system")},
      {QStringLiteral("power"), QStringLiteral("system-shutdown")},
      {QStringLiteral("magnifyingglass"), QStringLiteral("system-search")},
      {QStringLiteral("speaker.wave.2.fill"), QStringLiteral("audio-volume-high")},
      {QStringLiteral("photo.fill"), QStringLiteral("image-x-generic")},
      {QStringLiteral("square.and.arrow.down.fill"), QStringLiteral("document-save")},
  };
  // Gives an empty string for symbols not listed, which `symbolIcon` takes as the sign to draw the
  // icon itself.
  return names.value(name);
}

} // namespace SymbolPainter
