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
constexpr size_t maxPoints = 1'000'000;
// Far beyond any real edit, and small enough to open at once.
constexpr qsizetype maxMarks = 50'000;
constexpr qsizetype maxTextLength = 100'000;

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

std::optional<Annotation> decodeMark(const QJsonValue &value) {
  if (!value.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = value.toObject();
  Annotation mark;
  if (!kindFromName(object.value(QStringLiteral("kind")).toString(), mark.kind)) {
    return std::nullopt;
  }
  const std::optional<double> id = finite(object.value(QStringLiteral("id")));
  const std::optional<double> width = finite(object.value(QStringLiteral("width")));
  const QColor color = QColor::fromString(object.value(QStringLiteral("color")).toString());
  const QJsonArray points = object.value(QStringLiteral("points")).toArray();
  if (!id || *id < 1 || !width || *width <= 0 || *width > 1000 || !color.isValid() || points.isEmpty() ||
      static_cast<size_t>(points.size()) > maxPoints * 2 || points.size() % 2 != 0) {
    return std::nullopt;
  }
  mark.id = static_cast<int>(*id);
  mark.width = *width;
  mark.color = color;
  for (qsizetype i = 0; i < points.size(); i += 2) {
    const std::optional<double> x = finite(points.at(i));
    const std::optional<double> y = finite(points.at(i + 1));
    if (!x || !y) {
      return std::nullopt;
    }
    mark.points.emplace_back(*x, *y);
  }
  const size_t needed = mark.kind == AnnotationKind::text || mark.kind == AnnotationKind::step         ? 1
                        : mark.kind == AnnotationKind::pen || mark.kind == AnnotationKind::highlighter ? 0
                                                                                                       : 2;
  if (needed != 0 && mark.points.size() != needed) {
    return std::nullopt;
  }
  mark.text = object.value(QStringLiteral("text")).toString();
  if (mark.text.size() > maxTextLength) {
    return std::nullopt;
  }
  return mark;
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
    QJsonObject object{{QStringLiteral("id"), mark.id},
                       {QStringLiteral("kind"), kindName(mark.kind)},
                       {QStringLiteral("color"), mark.color.name(QColor::HexArgb)},
                       {QStringLiteral("width"), mark.width},
                       {QStringLiteral("points"), points}};
    if (mark.kind == AnnotationKind::text) {
      object.insert(QStringLiteral("text"), mark.text);
    }
    marks.append(object);
  }
  QJsonObject encoded{{QStringLiteral("marks"), marks}, {QStringLiteral("nextId"), state.nextId}};
  if (state.crop) {
    encoded.insert(QStringLiteral("crop"),
                   QJsonArray{state.crop->x(), state.crop->y(), state.crop->width(), state.crop->height()});
  }
  return encoded;
}

std::optional<AnnotationDocument::State> decode(const QJsonObject &object, QSize pictureSize) {
  AnnotationDocument::State state;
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
    if (!mark || !ids.insert(mark->id).second) {
      return std::nullopt;
    }
    state.nextId = std::max(state.nextId, mark->id + 1);
    state.objects.push_back(std::move(*mark));
  }
  const std::optional<double> nextId = finite(object.value(QStringLiteral("nextId")));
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
    const qint64 y = crop.at(1).toInteger(-1);
    const qint64 width = crop.at(2).toInteger(0);
    const qint64 height = crop.at(3).toInteger(0);
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > pictureSize.width() ||
        y + height > pictureSize.height()) {
      return std::nullopt;
    }
    state.crop = QRect(int(x), int(y), int(width), int(height));
  }
  return state;
}

} // namespace AnnotationCodec
