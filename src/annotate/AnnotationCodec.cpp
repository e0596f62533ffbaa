// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationCodec.h"

#include <QJsonArray>
#include <cmath>
#include <unordered_set>

namespace AnnotationCodec {

namespace {

// Marks may reach a little beyond the picture, but not absurdly far.
constexpr double coordinateLimit = 1e6;
// Counts points, while the JSON array holds two numbers for each, so decodeMark compares the
// array's length with twice this.
constexpr size_t maxPoints = 1'000'000;
// Far beyond any real edit, and small enough to open at once.
constexpr qsizetype maxMarks = 50'000;
constexpr qsizetype maxTextLength = 100'000;

// Gives nothing for a value that is not a number, is not finite or lies further than
// coordinateLimit from zero. Ids, widths and opacities are read through it too, so an id of
// 1,000,001 is refused just as a coordinate would be.
std::optional<double> finite(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  if (!std::isfinite(number) || std::abs(number) > coordinateLimit) {
    return std::nullopt;
  }
  return number;
}

// Gives a complete mark or nothing; a single bad field drops the mark, and decode then refuses the
// whole document.
std::optional<Annotation> decodeMark(const QJsonValue &value) {
  if (!value.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = value.toObject();
  Annotation mark;
  const MarkKind *kind = Marks::named(object.value(QStringLiteral("kind")).toString());
  if (kind == nullptr) {
    return std::nullopt;
  }
  mark.kind = kind;
  const std::optional<double> id = finite(object.value(QStringLiteral("id")));
  const std::optional<double> width = finite(object.value(QStringLiteral("width")));
  const QColor color = QColor::fromString(object.value(QStringLiteral("color")).toString());
  const QJsonArray points = object.value(QStringLiteral("points")).toArray();
  // A missing or wrongly typed points entry reads as an empty array and is caught here. The length
  // is checked before the loop, so an oversized or odd list is turned away before a point is
  // stored.
  if (!id || *id < 1 || !width || *width <= 0 || *width > 1000 || !color.isValid() || points.isEmpty() ||
      static_cast<size_t>(points.size()) > maxPoints * 2 || points.size() % 2 != 0) {
    return std::nullopt;
  }
  // The id is between 1 and coordinateLimit by now, so it fits an int; a fraction is cut off, 3.7
  // becoming 3.
  mark.id = static_cast<int>(*id);
  mark.width = *width;
  mark.color = color;
  // The array is flat, x before y: [10, 20, 30, 40] gives the points (10, 20) and (30, 40).
  for (qsizetype i = 0; i < points.size(); i += 2) {
    const std::optional<double> x = finite(points.at(i));
    const std::optional<double> y = finite(points.at(i + 1));
    if (!x || !y) {
      return std::nullopt;
    }
    mark.points.emplace_back(*x, *y);
  }
  // Each kind decides how many points it can be drawn from, which can be asked only once they are
  // all read.
  if (!kind->takesPoints(mark.points.size())) {
    return std::nullopt;
  }
  mark.text = object.value(QStringLiteral("text")).toString();
  if (mark.text.size() > maxTextLength) {
    return std::nullopt;
  }
  // Written only where they differ from plain, opaque marks.
  if (object.contains(QStringLiteral("opacity"))) {
    const std::optional<double> opacity = finite(object.value(QStringLiteral("opacity")));
    if (!opacity || *opacity <= 0 || *opacity > 1) {
      return std::nullopt;
    }
    mark.opacity = *opacity;
  }
  // Read leniently, unlike opacity: a value that is not a boolean counts as no shadow and does not
  // fail the mark.
  mark.shadow = object.value(QStringLiteral("shadow")).toBool(false);
  return mark;
}

std::optional<PictureFrame> decodeFrame(const QJsonValue &value) {
  PictureFrame frame;
  // encode leaves out a plain frame, so a missing key means the default one. A key that is present
  // but holds null is not undefined and is refused below.
  if (value.isUndefined()) {
    return frame;
  }
  const QJsonObject object = value.toObject();
  // The default of -1 stands for a missing or fractional number and falls outside the range
  // checked below, so such turns or margin refuse the frame.
  frame.turns = object.value(QStringLiteral("turns")).toInt(-1);
  frame.mirrored = object.value(QStringLiteral("mirrored")).toBool();
  frame.margin = object.value(QStringLiteral("margin")).toInt(-1);
  frame.marginColor = QColor::fromString(object.value(QStringLiteral("marginColor")).toString());
  frame.shadow = object.value(QStringLiteral("shadow")).toBool();
  if (!value.isObject() || frame.turns < 0 || frame.turns > 3 || frame.margin < 0 ||
      frame.margin > PictureFrame::largestMargin || !frame.marginColor.isValid()) {
    return std::nullopt;
  }
  return frame;
}

QJsonObject encodeFrame(const PictureFrame &frame) {
  return {{QStringLiteral("turns"), frame.turns},
          {QStringLiteral("mirrored"), frame.mirrored},
          {QStringLiteral("margin"), frame.margin},
          {QStringLiteral("marginColor"), frame.marginColor.name(QColor::HexArgb)},
          {QStringLiteral("shadow"), frame.shadow}};
}

} // namespace

QJsonObject encode(const AnnotationDocument::State &state) {
  QJsonArray marks;
  for (const Annotation &mark : state.objects) {
    QJsonArray points;
    for (const QPointF &point : mark.points) {
      points.append(point.x());
      points.append(point.y());
    }
    // HexArgb keeps the colour's alpha, which the default form of name() would drop.
    QJsonObject object{{QStringLiteral("id"), mark.id},
                       {QStringLiteral("kind"), mark.kind->name()},
                       {QStringLiteral("color"), mark.color.name(QColor::HexArgb)},
                       {QStringLiteral("width"), mark.width},
                       {QStringLiteral("points"), points}};
    if (mark.kind->hasText()) {
      object.insert(QStringLiteral("text"), mark.text);
    }
    if (mark.opacity != 1) {
      object.insert(QStringLiteral("opacity"), mark.opacity);
    }
    if (mark.shadow) {
      object.insert(QStringLiteral("shadow"), true);
    }
    marks.append(object);
  }
  QJsonObject encoded{{QStringLiteral("marks"), marks}, {QStringLiteral("nextId"), state.nextId}};
  // The frame and the crop are written only when there is something to say; decode takes a missing
  // key as a plain frame or no crop.
  if (!state.frame.isPlain()) {
    encoded.insert(QStringLiteral("frame"), encodeFrame(state.frame));
  }
  if (state.crop) {
    encoded.insert(QStringLiteral("crop"),
                   QJsonArray{state.crop->x(), state.crop->y(), state.crop->width(), state.crop->height()});
  }
  return encoded;
}

std::optional<AnnotationDocument::State> decode(const QJsonObject &object, QSize pictureSize) {
  AnnotationDocument::State state;
  const std::optional<PictureFrame> frame = decodeFrame(object.value(QStringLiteral("frame")));
  if (!frame) {
    return std::nullopt;
  }
  state.frame = *frame;
  // From here on the size is that of the framed picture, because the crop is stored in its
  // coordinates and must be checked against it.
  pictureSize = frame->sizeFor(pictureSize);
  const QJsonValue marks = object.value(QStringLiteral("marks"));
  if (!marks.isArray()) {
    return std::nullopt;
  }
  const QJsonArray list = marks.toArray();
  if (list.size() > maxMarks) {
    return std::nullopt;
  }
  std::unordered_set<int> ids;
  for (const auto &value : list) {
    std::optional<Annotation> mark = decodeMark(value);
    // Ids must be unique, since the document looks marks up by id; insert reports a repeated one
    // through second.
    if (!mark || !ids.insert(mark->id).second) {
      return std::nullopt;
    }
    // Keeps nextId above every id read: marks 2 and 7 leave it at 8 or higher.
    state.nextId = std::max(state.nextId, mark->id + 1);
    state.objects.push_back(std::move(*mark));
  }
  const std::optional<double> nextId = finite(object.value(QStringLiteral("nextId")));
  // The stored value can raise the counter but not lower it: after marks up to 7, a stored 12
  // gives 12 and a stored 5 leaves 8. A missing or unusable value is ignored, as the counter
  // already clears every mark.
  if (nextId && *nextId >= state.nextId && *nextId < 1e9) {
    state.nextId = static_cast<int>(*nextId);
  }
  if (object.contains(QStringLiteral("crop"))) {
    const QJsonArray crop = object.value(QStringLiteral("crop")).toArray();
    if (crop.size() != 4) {
      return std::nullopt;
    }
    // Checked in wide numbers: a corner beyond the int range would wrap in QRect.
    const qint64 x = crop.at(0).toInteger(-1);
    // The defaults, -1 for a position and 0 for a size, make a value that is not a whole number
    // fail the check below.
    const qint64 y = crop.at(1).toInteger(-1);
    const qint64 width = crop.at(2).toInteger(0);
    const qint64 height = crop.at(3).toInteger(0);
    // The crop may touch the far edge but not pass it: in a picture 800 wide, x 700 with width 100
    // is accepted and width 101 is refused.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > pictureSize.width() ||
        y + height > pictureSize.height()) {
      return std::nullopt;
    }
    state.crop = QRect(int(x), int(y), int(width), int(height));
  }
  return state;
}

} // namespace AnnotationCodec
