// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationDocument.h"

#include <algorithm>
#include <utility>

namespace {

// The painted area of the marks that differ between two states.
QRectF damageBetween(const AnnotationDocument::State &a, const AnnotationDocument::State &b, QSize pictureSize) {
  if (a.frame != b.frame) {
    return {-1e6, -1e6, 2e6, 2e6}; // everything moves
  }
  // The entire picture is returned whatever marks differ, since a crop affects what is shown on
  // both sides of its edge.
  if (a.crop != b.crop) {
    return QRectF(QPointF(0, 0), QSizeF(pictureSize));
  }
  QRectF damage;
  // Marks are compared by position in the list, not by id. Taking A out of [A, B, C] shifts the
  // others, so A, B and C all count as changed; the area may be larger than needed but covers the
  // change.
  const auto addDifferences = [&damage](const AnnotationDocument::State &from, const AnnotationDocument::State &to) {
    for (size_t i = 0; i < from.objects.size(); ++i) {
      const Annotation &object = from.objects[i];
      const bool same = i < to.objects.size() && to.objects[i] == object;
      if (!same) {
        damage = damage.united(object.paintedBounds());
      }
    }
  };
  // Both directions are needed: the first pass adds where changed marks were, the second where
  // they are now, so a moved mark is erased and drawn.
  addDifferences(a, b);
  addDifferences(b, a);
  return damage;
}

} // namespace

AnnotationDocument::AnnotationDocument(QSize pictureSize) : AnnotationDocument(pictureSize, State()) {}

AnnotationDocument::AnnotationDocument(QSize pictureSize, State state)
    : originalSize_(pictureSize), state_(std::move(state)), saved_(state_) {
  // A state handed in may carry a nextId at or below an id in use; raising it keeps add from
  // giving out the same id twice.
  for (const Annotation &object : state_.objects) {
    state_.nextId = std::max(state_.nextId, object.id + 1);
  }
  // Taken again because the copy made in the initialiser list predates the raised nextId.
  saved_ = state_;
}

// The pointer leads into the objects vector, so it must not be kept across a call that adds,
// removes or restores marks.
const Annotation *AnnotationDocument::find(int id) const {
  const auto it = std::find_if(state_.objects.begin(), state_.objects.end(),
                               [id](const Annotation &object) { return object.id == id; });
  return it == state_.objects.end() ? nullptr : &*it;
}

Annotation *AnnotationDocument::findMutable(int id) {
  return const_cast<Annotation *>(std::as_const(*this).find(id));
}

// Called after state_ has been changed, with a copy from before. Outside an open change it adds
// one undo step and drops the redo steps; if nothing differs it does neither and stays silent.
void AnnotationDocument::record(State before) {
  if (changeStart_) {
    announce(before);
    return; // the open change records once, at its commit
  }
  if (before == state_) {
    return;
  }
  // Must come before the push, which moves before away.
  announce(before);
  undo_.push_back(std::move(before));
  redo_.clear();
}

void AnnotationDocument::announce(const State &before) {
  if (onChanged) {
    const QRectF damage = damageBetween(before, state_, pictureSize());
    if (!damage.isEmpty()) {
      onChanged(damage);
    }
  }
}

// Whatever id the caller set is overwritten. The counter is part of the state, so undoing an add
// also puts nextId back.
int AnnotationDocument::add(Annotation annotation) {
  State before = state_;
  annotation.id = state_.nextId++;
  const int id = annotation.id;
  state_.objects.push_back(std::move(annotation));
  record(std::move(before));
  return id;
}

// All the marks share one earlier state, so a single undo takes them away together.
std::vector<int> AnnotationDocument::addAll(std::vector<Annotation> annotations) {
  State before = state_;
  std::vector<int> ids;
  for (Annotation &annotation : annotations) {
    annotation.id = state_.nextId++;
    ids.push_back(annotation.id);
    state_.objects.push_back(std::move(annotation));
  }
  record(std::move(before));
  return ids;
}

bool AnnotationDocument::remove(int id) {
  const auto it = std::find_if(state_.objects.begin(), state_.objects.end(),
                               [id](const Annotation &object) { return object.id == id; });
  if (it == state_.objects.end()) {
    return false;
  }
  State before = state_;
  state_.objects.erase(state_.objects.begin() + (it - state_.objects.begin()));
  record(std::move(before));
  return true;
}

// The shared path of replace, move, restyle, setEffects and setText. True means the mark was
// found, not that it changed: an edit that leaves it equal adds no undo step.
bool AnnotationDocument::edit(int id, const std::function<void(Annotation &)> &change) {
  if (findMutable(id) == nullptr) {
    return false;
  }
  State before = state_;
  change(*findMutable(id));
  record(std::move(before));
  return true;
}

bool AnnotationDocument::replace(const Annotation &annotation) {
  return edit(annotation.id, [&annotation](Annotation &object) { object = annotation; });
}

bool AnnotationDocument::move(int id, const QPointF &delta) {
  return edit(id, [&delta](Annotation &object) { object = object.movedBy(delta); });
}

bool AnnotationDocument::restyle(int id, const QColor &color, double width) {
  return edit(id, [&color, width](Annotation &object) {
    object.color = color;
    object.width = width;
  });
}

bool AnnotationDocument::setEffects(int id, double opacity, bool shadow) {
  return edit(id, [opacity, shadow](Annotation &object) {
    object.opacity = opacity;
    object.shadow = shadow;
  });
}

bool AnnotationDocument::setText(int id, const QString &text) {
  return edit(id, [&text](Annotation &object) { object.text = text; });
}

// Goes round record so that a long freehand stroke neither copies and compares the full state at
// each point, while a change is open, nor repaints the whole mark. Without an open change each
// point becomes its own undo step.
bool AnnotationDocument::appendPoint(int id, const QPointF &point) {
  Annotation *object = findMutable(id);
  if (object == nullptr || object->points.empty()) {
    return false;
  }
  State before;
  if (!changeStart_) {
    before = state_;
  }
  // Held by value, as push_back may move the points to new memory.
  const QPointF last = object->points.back();
  object->points.push_back(point);
  if (!changeStart_) {
    undo_.push_back(std::move(before));
    redo_.clear();
  }
  if (onChanged) {
    // Half the line's width plus a small edge: for width 4 the pad is 4, so a segment from (10,
    // 10) to (30, 10) repaints x 6 to 34 and y 6 to 14.
    const double pad = object->width / 2 + 2;
    onChanged(QRectF(last, point).normalized().adjusted(-pad, -pad, pad, pad));
  }
  return true;
}

// Later marks lie on top, and this swaps the mark with the next one up. False means it is unknown
// or already topmost.
bool AnnotationDocument::bringForward(int id) {
  auto &objects = state_.objects;
  const auto it =
      std::find_if(objects.begin(), objects.end(), [id](const Annotation &object) { return object.id == id; });
  if (it == objects.end() || it + 1 == objects.end()) {
    return false;
  }
  State before = state_;
  std::iter_swap(it, it + 1);
  record(std::move(before));
  return true;
}

void AnnotationDocument::setCrop(std::optional<QRect> crop) {
  State before = state_;
  if (crop) {
    *crop = crop->normalized().intersected(QRect(QPoint(0, 0), pictureSize()));
    // A crop that misses the picture or covers all of it is stored as none, so (-50, -50) sized
    // 900 by 700 on an 800 by 600 picture leaves no crop.
    if (crop->isEmpty() || *crop == QRect(QPoint(0, 0), pictureSize())) {
      crop.reset();
    }
  }
  state_.crop = crop;
  record(std::move(before));
}

// Drops the crop and frame as well as the marks, in one undo step. nextId is kept, so later marks
// get fresh ids.
void AnnotationDocument::clear() {
  State before = state_;
  state_.objects.clear();
  state_.crop.reset();
  state_.frame = PictureFrame();
  record(std::move(before));
}

void AnnotationDocument::setFrame(const PictureFrame &frame) {
  if (frame == state_.frame) {
    return;
  }
  State before = state_;
  const QTransform from = state_.frame.transformFor(originalSize_).inverted();
  // QTransform applies the left factor first: points go from the old frame back to the original
  // picture, then into the new frame, so marks stay on the same details.
  const QTransform move = from * frame.transformFor(originalSize_);
  for (Annotation &object : state_.objects) {
    for (QPointF &point : object.points) {
      point = move.map(point);
    }
  }
  state_.frame = frame;
  if (state_.crop) {
    // Rounded outwards to whole pixels, then trimmed to the picture: edges at 10.4 and 20.2 become
    // 10 and 21.
    state_.crop = move.mapRect(QRectF(*state_.crop)).toAlignedRect().intersected(QRect(QPoint(0, 0), pictureSize()));
  }
  record(std::move(before));
}

// Opens a group of edits that commitChange turns into one undo step. A second call while one is
// open keeps the first starting state.
void AnnotationDocument::beginChange() {
  if (!changeStart_) {
    changeStart_ = state_;
  }
}

// Does not announce, because every edit in the group already did; a group that ends where it began
// leaves no undo step.
void AnnotationDocument::commitChange() {
  if (!changeStart_) {
    return;
  }
  State before = std::move(*changeStart_);
  changeStart_.reset();
  if (before != state_) {
    undo_.push_back(std::move(before));
    redo_.clear();
  }
}

// Restores the starting state and announces the difference, leaving the undo and redo steps as
// they were.
void AnnotationDocument::cancelChange() {
  if (!changeStart_) {
    return;
  }
  State before = state_;
  state_ = std::move(*changeStart_);
  changeStart_.reset();
  announce(before);
}

void AnnotationDocument::undo() {
  // An open change is closed first, so that it becomes the step being undone.
  commitChange();
  if (undo_.empty()) {
    return;
  }
  State before = state_;
  state_ = std::move(undo_.back());
  undo_.pop_back();
  // Copied, not moved, because announce still needs it.
  redo_.push_back(before);
  announce(before);
}

void AnnotationDocument::redo() {
  // If an open change altered anything, committing it empties redo_, and there is then nothing to
  // redo.
  commitChange();
  if (redo_.empty()) {
    return;
  }
  State before = state_;
  state_ = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(before);
  announce(before);
}

// Walks from the end of the list, so the topmost of overlapping marks is found first.
std::optional<int> AnnotationDocument::hit(const QPointF &point, double slop) const {
  for (auto it = state_.objects.rbegin(); it != state_.objects.rend(); ++it) {
    if (it->contains(point, slop)) {
      return it->id;
    }
  }
  return std::nullopt;
}

// Counts numbered marks with an id up to this one, so numbers follow the order of adding, not of
// stacking. With ids 3, 5 and 9, mark 5 is number 2; once 3 is removed it becomes 1.
int AnnotationDocument::stepNumber(int id) const {
  int number = 0;
  for (const Annotation &object : state_.objects) {
    if (object.kind->numbered() && object.id <= id) {
      ++number;
    }
  }
  return number;
}

// The context points at source and at this document's marks without owning them, so both must
// outlive it. An unknown id or an unnumbered kind gets number 0.
MarkPaintContext AnnotationDocument::paintContext(int id, const QImage &source) const {
  const Annotation *mark = find(id);
  MarkPaintContext context;
  context.number = mark != nullptr && mark->kind->numbered() ? stepNumber(id) : 0;
  context.source = &source;
  context.marks = &state_.objects;
  return context;
}
