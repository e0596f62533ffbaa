// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/Annotation.h"
#include "annotate/PictureFrame.h"

#include <QRect>
#include <QRectF>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

// The marks on one picture, bottom first, with the crop and an unlimited undo history.
// Every change is one undoable step; a drag is one step however many moves it makes
// (begin, live changes, commit).
class AnnotationDocument {
public:
  // What the document holds at one moment.
  struct State {
    std::vector<Annotation> objects; // bottom first
    std::optional<QRect> crop;       // in picture pixels, within the picture
    int nextId = 1;
    PictureFrame frame; // how the original is turned and framed; the marks lie on the result
    bool operator==(const State &) const = default;
  };

  // `pictureSize` is the original picture's, before any turn or frame.
  explicit AnnotationDocument(QSize pictureSize);
  AnnotationDocument(QSize pictureSize, State state);

  // The size of the picture the marks lie on: the original's, turned and framed.
  QSize pictureSize() const { return state_.frame.sizeFor(originalSize_); }
  QSize originalSize() const { return originalSize_; }
  const PictureFrame &frame() const { return state_.frame; }
  const std::vector<Annotation> &objects() const { return state_.objects; }
  const std::optional<QRect> &crop() const { return state_.crop; }
  const State &state() const { return state_; }
  const Annotation *find(int id) const;

  // Adds `annotation` on top and gives it the next id, which it returns.
  int add(Annotation annotation);
  // Adds several marks as one step (the boxes of a search, say); returns their ids.
  std::vector<int> addAll(std::vector<Annotation> annotations);
  bool remove(int id);
  bool replace(const Annotation &annotation); // same id, new geometry or style
  bool move(int id, const QPointF &delta);
  bool restyle(int id, const QColor &color, double width);
  bool setText(int id, const QString &text);
  bool setEffects(int id, double opacity, bool shadow);
  // Extends a pen or highlighter stroke; only the new segment needs painting.
  bool appendPoint(int id, const QPointF &point);
  // One place up in the stacking order.
  bool bringForward(int id);
  // The crop is clipped to the picture; an empty one removes the crop.
  void setCrop(std::optional<QRect> crop);
  // Turns, mirrors or frames the picture, the marks and the crop with it.
  void setFrame(const PictureFrame &frame);
  // Back to the bare picture (an undoable step).
  void clear();

  // A drag: changes between begin and commit count as one step; cancel restores.
  void beginChange();
  void commitChange();
  void cancelChange();
  bool isChanging() const { return changeStart_.has_value(); }

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  void undo();
  void redo();

  // Unsaved changes since the last markSaved (or since it was made).
  bool isModified() const { return state_ != saved_; }
  void markSaved() { saved_ = state_; }

  // The topmost mark that a press at `point` picks.
  std::optional<int> hit(const QPointF &point, double slop) const;
  // A numbered mark's number: its place among the numbered marks in order of placement, from 1.
  int stepNumber(int id) const;
  // What mark `id` is painted with over `source`, the picture under the marks.
  MarkPaintContext paintContext(int id, const QImage &source) const;

  // Called with the picture area that needs painting again after every change.
  std::function<void(const QRectF &damage)> onChanged;

private:
  void record(State before);
  void announce(const State &before);
  Annotation *findMutable(int id);
  // Applies `edit` to one mark as a step (or as part of an open change).
  bool edit(int id, const std::function<void(Annotation &)> &change);

  QSize originalSize_;
  State state_;
  State saved_;
  std::vector<State> undo_;
  std::vector<State> redo_;
  std::optional<State> changeStart_;
};
