// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationCanvas.h"

#include "annotate/AnnotationPainter.h"
#include "annotate/Flattener.h"
#include "annotate/marks/MarkShapes.h"
#include "annotate/marks/TextLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Shows a picture with its marks and turns mouse, wheel and key input into changes of a shared
// document. Zoom and origin alone link widget points to picture pixels. Input handlers change the
// document, whose callback comes back to documentDamaged; that refreshes hidden_, the picture with
// its hiding marks applied, and asks for a repaint, where paintEvent draws hidden_ and then the
// other marks. Moving, resizing and drawing open a change on the press and commit or cancel it
// when the left button goes up. Words are typed in a child editor and reach the document when
// finishTextEdit runs.
constexpr double handleSize = 8; // widget points
constexpr double pickSlop = 4;   // widget points
constexpr double minimumZoom = 0.05;
constexpr double maximumZoom = 16;
constexpr double minimumDrag = 2; // picture pixels: a shorter drag places nothing

} // namespace

// The given picture stays in original_, and picture_ is derived from it through the document's
// frame, so a later frame can be applied to the unframed picture. The noise seed is drawn once, so
// each refresh of the hidden parts uses the same one.
AnnotationCanvas::AnnotationCanvas(const QImage &picture, AnnotationDocument &document, QWidget *parent)
    : QWidget(parent), original_(picture), frame_(document.frame()), picture_(frame_.apply(picture)),
      noiseSeed_(std::random_device{}()), document_(document) {
  rebuildHidden();
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is down, and the hover cursors in
  // mouseMoveEvent need the others.
  setMouseTracking(true);
  // This tells Qt not to clear the background, so paintEvent has to cover the whole dirty area
  // itself, which its first fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The callback captures the canvas itself, so it must not be called after the canvas is
  // destroyed.
  document_.onChanged = [this](const QRectF &area) { documentDamaged(area); };
}

// The size at which one picture pixel covers one device pixel, rounded up: 1001 pixels at ratio 2
// ask for 501 points.
QSize AnnotationCanvas::sizeHint() const {
  const double ratio = devicePixelRatio();
  return QSize(static_cast<int>(std::ceil(picture_.width() / ratio)),
               static_cast<int>(std::ceil(picture_.height() / ratio)));
}

// Never below 1, so callers can divide by it.
double AnnotationCanvas::devicePixelRatio() const {
  return std::max(1.0, devicePixelRatioF());
}

// Words still being typed are finished first. The selection goes with any other tool, because a
// press tests handles only under the select tool.
void AnnotationCanvas::setTool(AnnotationTool tool) {
  finishTextEdit();
  tool_ = tool;
  if (!tool.isSelect()) {
    select(std::nullopt);
  }
  updateCursor();
}

// Only stores the values that mousePressEvent copies into the next new mark; marks already placed
// keep their style.
void AnnotationCanvas::setStyle(const QColor &color, double width, double opacity, bool shadow) {
  color_ = color;
  width_ = width;
  opacity_ = opacity;
  shadow_ = shadow;
}

void AnnotationCanvas::select(std::optional<int> id) {
  if (id == selection_) {
    return;
  }
  // The old area must be computed while selection_ still names the old mark, hence one update on
  // each side of the assignment.
  update(selectionArea().toAlignedRect());
  selection_ = id;
  update(selectionArea().toAlignedRect());
  Q_EMIT selectionChanged();
}

// The inverse of toWidget. At zoom 0.5 and origin (100, 50), widget point (200, 150) is picture
// point (200, 200).
QPointF AnnotationCanvas::toPicture(const QPointF &widgetPoint) const {
  return (widgetPoint - origin_) / zoom_;
}

QPointF AnnotationCanvas::toWidget(const QPointF &picturePoint) const {
  return picturePoint * zoom_ + origin_;
}

bool AnnotationCanvas::fitsAtActualPixels() const {
  const double ratio = devicePixelRatio();
  return picture_.width() / ratio <= width() && picture_.height() / ratio <= height();
}

void AnnotationCanvas::zoomToFit() {
  // Set even when there is nothing to fit yet, so the first resizeEvent with a real size does the
  // fitting.
  fitted_ = true;
  if (picture_.isNull() || width() <= 0 || height() <= 0) {
    return;
  }
  const double actual = 1.0 / devicePixelRatio();
  const double fit =
      std::min(width() / static_cast<double>(picture_.width()), height() / static_cast<double>(picture_.height()));
  // A small picture is not enlarged past actual pixels. At ratio 1, 4000x2000 in a 1000x800 view
  // gives min(1, 0.25), so it is drawn 1000x500 with its origin at (0, 150).
  zoom_ = std::min(actual, fit);
  origin_ = QPointF((width() - picture_.width() * zoom_) / 2, (height() - picture_.height() * zoom_) / 2);
  clampOrigin();
  update();
  Q_EMIT zoomChanged();
}

void AnnotationCanvas::zoomToActualPixels() {
  const QPointF centre(width() / 2.0, height() / 2.0);
  // The factor is the wanted zoom over the present one, so zoomBy lands on the wanted zoom and
  // also ends the fitted state.
  zoomBy((1.0 / devicePixelRatio()) / zoom_, centre);
}

void AnnotationCanvas::zoomBy(double factor, const QPointF &anchor) {
  // Read before the zoom changes, so the same picture point can be put back under the anchor. With
  // anchor 300, origin 100 and zoom 1 it is 200; at factor 2 the origin becomes 300 - 400 = -100.
  // clampOrigin may then shift it.
  const QPointF picturePoint = toPicture(anchor);
  zoom_ = std::clamp(zoom_ * factor, minimumZoom, maximumZoom);
  origin_ = anchor - picturePoint * zoom_;
  fitted_ = false;
  clampOrigin();
  update();
  Q_EMIT zoomChanged();
}

void AnnotationCanvas::setOrigin(const QPointF &origin) {
  origin_ = origin;
  fitted_ = false;
  clampOrigin();
  update();
}

// Every change of zoom, origin, view size or picture size has to end here, so that no gap opens
// beside a picture larger than the view.
void AnnotationCanvas::clampOrigin() {
  const QSizeF shown(picture_.width() * zoom_, picture_.height() * zoom_);
  const auto clampAxis = [](double origin, double shownLength, double viewLength) {
    if (shownLength <= viewLength) {
      return (viewLength - shownLength) / 2; // centred while it fits
    }
    // A length of 1500 in a view of 1000 may start anywhere from -500 (far end visible) to 0 (near
    // end visible).
    return std::clamp(origin, viewLength - shownLength, 0.0);
  };
  origin_ = QPointF(clampAxis(origin_.x(), shown.width(), width()), clampAxis(origin_.y(), shown.height(), height()));
  // Whole device pixels, so a picture at 100 % is drawn without resampling.
  const double ratio = devicePixelRatio();
  origin_ = QPointF(std::round(origin_.x() * ratio) / ratio, std::round(origin_.y() * ratio) / ratio);
  Q_EMIT viewChanged();
}

bool AnnotationCanvas::anyHiding() const {
  const std::vector<Annotation> &objects = document_.objects();
  return std::any_of(objects.begin(), objects.end(), [](const Annotation &object) { return object.hides(); });
}

// Builds hidden_ anew from the whole picture; needed whenever picture_ is replaced, as a partial
// refresh would keep old pixels.
void AnnotationCanvas::rebuildHidden() {
  // While nothing hides a part, the canvas shows the picture itself, shared: a large capture
  // is not copied before the first frame, nor for marks that only draw.
  pristine_ = !anyHiding();
  hidden_ = pristine_ ? Flattener::sharedPixels(picture_) : Flattener::hiddenPicture(picture_, document_, noiseSeed_);
}

void AnnotationCanvas::refreshAll() {
  rebuildHidden();
  update();
}

// Runs after a document change, with the changed area in picture pixels. A new frame rebuilds
// everything; otherwise hidden_ is refreshed in that area only, or left alone while no mark hides
// anything.
void AnnotationCanvas::documentDamaged(const QRectF &pictureArea) {
  QRect rewritten;
  if (document_.frame() != frame_) {
    // Turned or framed: a new picture under the marks.
    frame_ = document_.frame();
    picture_ = frame_.apply(original_);
    rebuildHidden();
    // A quarter turn swaps width and height, so a fitted picture needs a new zoom and any other at
    // least a new range for its origin.
    if (fitted_) {
      zoomToFit();
    } else {
      clampOrigin();
    }
    update();
  } else if (!pristine_ || anyHiding()) {
    // This also runs when the last hiding mark has just been removed, since pristine_ is still
    // false then and the covered pixels must come back.
    rewritten = Flattener::refreshHidden(hidden_, picture_, document_, pictureArea.toAlignedRect(), noiseSeed_);
    pristine_ = false;
  }
  QRectF damaged = pictureArea.united(QRectF(rewritten));
  // A mark that shows part of the picture again shows the change there too.
  for (const Annotation &object : document_.objects()) {
    const QRectF source = object.kind->sourceArea(object);
    // The damage grows as the loop runs, so a mark that shows the area of an earlier such mark is
    // caught as well.
    if (!source.isEmpty() && source.intersects(damaged)) {
      damaged = damaged.united(object.paintedBounds());
    }
  }
  updatePictureArea(damaged);
  // The change may have removed the selected mark; the id is dropped so that listeners do not act
  // on a mark that is gone.
  if (selection_ && document_.find(*selection_) == nullptr) {
    selection_.reset();
    Q_EMIT selectionChanged();
  }
  // The frame and handles can reach beyond what the mark paints, so they need their own repaint.
  update(selectionArea().toAlignedRect());
  Q_EMIT documentChanged();
}

void AnnotationCanvas::updatePictureArea(const QRectF &pictureArea) {
  const QRectF area(toWidget(pictureArea.topLeft()), toWidget(pictureArea.bottomRight()));
  // The extra 2 points take in edges that smoothing spreads past the exact area.
  update(area.toAlignedRect().adjusted(-2, -2, 2, 2));
}

// In widget points, and empty without a selection, which makes the update calls that use it do
// nothing.
QRectF AnnotationCanvas::selectionArea() const {
  if (!selection_) {
    return {};
  }
  const Annotation *object = document_.find(*selection_);
  if (object == nullptr) {
    return {};
  }
  const QRectF bounds = object->kind->frame(*object);
  const QRectF area(toWidget(bounds.topLeft()), toWidget(bounds.bottomRight()));
  const double pad = handleSize + 2;
  // The padding of 10 covers the half of a handle (4 points) that sticks out, plus its outline.
  // Handles may lie away from the frame, so each one is joined in.
  QRectF withHandles = area.adjusted(-pad, -pad, pad, pad);
  for (const QPointF &handle : handles()) {
    withHandles = withHandles.united(QRectF(handle - QPointF(pad, pad), QSizeF(2 * pad, 2 * pad)));
  }
  return withHandles;
}

// Keeps the order the mark's kind gives, because the index found by handleAt is later passed back
// to the kind's withHandleAt.
std::vector<QPointF> AnnotationCanvas::handles() const {
  if (!selection_) {
    return {};
  }
  const Annotation *object = document_.find(*selection_);
  if (object == nullptr) {
    return {};
  }
  std::vector<QPointF> points = object->kind->handles(*object);
  for (QPointF &point : points) {
    point = toWidget(point);
  }
  return points;
}

std::optional<int> AnnotationCanvas::handleAt(const QPointF &widgetPoint) const {
  const std::vector<QPointF> points = handles();
  for (size_t i = 0; i < points.size(); ++i) {
    // Reaches 8 points to each side, so the target is twice as wide as the drawn handle. Where
    // handles overlap, the first one wins.
    if (std::abs(points[i].x() - widgetPoint.x()) <= handleSize &&
        std::abs(points[i].y() - widgetPoint.y()) <= handleSize) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

void AnnotationCanvas::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.fillRect(dirty, palette().color(QPalette::Window).darker(108));
  // QRect's bottom right is the last pixel inside, so one is added to reach the far edge. The
  // further margin of one picture pixel serves smoothing at the border.
  const QRectF pictureArea = QRectF(toPicture(dirty.topLeft()), toPicture(dirty.bottomRight() + QPoint(1, 1)))
                                 .adjusted(-1, -1, 1, 1)
                                 .intersected(QRectF(picture_.rect()));
  painter.save();
  painter.translate(origin_);
  painter.scale(zoom_, zoom_);
  // Smoothed only when shrunk; at actual pixels or larger, the picture's pixels stay sharp.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ * devicePixelRatio() < 1);
  const QRect source = pictureArea.toAlignedRect().intersected(hidden_.rect());
  if (!source.isEmpty()) {
    painter.drawImage(source.topLeft(), hidden_, source);
  }
  // Keeps marks that reach over the edge, and the dimming below, off the surrounding background.
  painter.setClipRect(QRectF(picture_.rect()));
  for (const Annotation &object : document_.objects()) {
    // Hiding marks are already part of hidden_, and the mark being edited is shown by the editor
    // lying over it.
    if (!object.hides() && object.id != editingTextId_ && object.paintedBounds().intersects(pictureArea)) {
      MarkPaintContext context = document_.paintContext(object.id, hidden_);
      context.visible = pictureArea;
      AnnotationPainter::paint(painter, object, context);
    }
  }
  // Outside the crop the picture is dimmed: it will be gone from the saved file.
  const std::optional<QRectF> crop =
      cropDraft_ ? cropDraft_ : (document_.crop() ? std::optional<QRectF>(QRectF(*document_.crop())) : std::nullopt);
  // The path's default odd-even rule leaves the inner rectangle unfilled, so only the part outside
  // the crop darkens. The pen of width 0 stays one pixel wide at any zoom.
  if (crop) {
    QPainterPath outside;
    outside.addRect(QRectF(picture_.rect()));
    outside.addRect(*crop);
    painter.fillPath(outside, QColor(0, 0, 0, 140));
    QPen dashed(Qt::white, 0, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*crop);
  }
  // From here on drawing is in widget points, so the frame and handles keep their size at any zoom
  // and are not clipped to the picture.
  painter.restore();

  if (selection_) {
    if (const Annotation *object = document_.find(*selection_)) {
      const QRectF bounds = object->kind->frame(*object);
      QPen pen(palette().color(QPalette::Highlight), 1, Qt::DashLine);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(toWidget(bounds.topLeft()), toWidget(bounds.bottomRight())));
      painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
      painter.setBrush(Qt::white);
      for (const QPointF &handle : handles()) {
        painter.drawRect(QRectF(handle - QPointF(handleSize / 2, handleSize / 2), QSizeF(handleSize, handleSize)));
      }
    }
  }
}

void AnnotationCanvas::updateCursor() {
  if (spaceHeld_ || drag_ == Drag::panning) {
    setCursor(drag_ == Drag::panning ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
  } else if (tool_.isSelect()) {
    setCursor(Qt::ArrowCursor);
  } else if (tool_.kind() != nullptr && tool_.kind()->placement() == MarkKind::Placement::text) {
    setCursor(Qt::IBeamCursor);
  } else {
    setCursor(Qt::CrossCursor);
  }
}

void AnnotationCanvas::mousePressEvent(QMouseEvent *event) {
  setFocus(Qt::MouseFocusReason);
  // Done before any hit test below, since finishing can add, change or remove a mark.
  if (textEditor_ != nullptr) {
    finishTextEdit();
  }
  const QPointF widgetPoint = event->position();
  if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_)) {
    drag_ = Drag::panning;
    panStart_ = widgetPoint;
    panOrigin_ = origin_;
    updateCursor();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const QPointF point = toPicture(widgetPoint);
  pressPicturePoint_ = point;
  lastPicturePoint_ = point;
  // A constant tolerance on screen: at zoom 0.5 the 4 points become 8 picture pixels.
  const double slop = pickSlop / zoom_;

  if (tool_.isSelect()) {
    // Handles come before marks, so a handle lying over another mark still resizes the selected
    // one.
    if (const std::optional<int> handle = handleAt(widgetPoint)) {
      drag_ = Drag::resizing;
      handle_ = *handle;
      document_.beginChange();
      return;
    }
    const std::optional<int> hit = document_.hit(point, slop);
    // A press on empty ground gives no hit and so clears the selection.
    select(hit);
    if (hit) {
      drag_ = Drag::moving;
      document_.beginChange();
    }
    return;
  }
  if (tool_.isCrop()) {
    drag_ = Drag::cropping;
    stroke_ = {point};
    return;
  }
  const MarkKind *kind = tool_.kind();
  if (kind == nullptr) {
    return;
  }
  Annotation mark;
  mark.kind = kind;
  mark.color = color_;
  mark.width = width_;
  mark.opacity = opacity_;
  mark.shadow = shadow_;
  if (kind->hasText()) {
    // A press on words of this kind edits them.
    const std::optional<int> hit = document_.hit(point, slop);
    const Annotation *existing = hit ? document_.find(*hit) : nullptr;
    // Words of another kind are not opened; the press then places a new mark over them.
    if (existing != nullptr && existing->kind == kind) {
      startText(*existing, existing->id);
      return;
    }
  }
  if (kind->placement() == MarkKind::Placement::text) {
    mark.points = {point};
    startText(mark, std::nullopt);
    return;
  }
  if (kind->placement() == MarkKind::Placement::click) {
    mark.points = {point};
    document_.add(mark);
    return;
  }
  drag_ = Drag::drawing;
  stroke_ = {point};
  // Both ends start at the press, so a dragged shape has its two points from the outset. A
  // freehand stroke starts with one and grows.
  mark.points = AnnotationTools::shapePoints(tool_, {point, point}, false);
  if (kind->placement() == MarkKind::Placement::stroke) {
    mark.points = {point};
  }
  // Opened before the mark is added, so that cancelChange on release can take the mark back out.
  document_.beginChange();
  draftId_ = document_.add(mark);
}

void AnnotationCanvas::mouseMoveEvent(QMouseEvent *event) {
  const QPointF widgetPoint = event->position();
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  const QPointF point = toPicture(widgetPoint);
  switch (drag_) {
  case Drag::panning:
    // Counted from where the pan began rather than step by step, so after being held at an edge
    // the picture lines up with the pointer again on the way back.
    origin_ = panOrigin_ + (widgetPoint - panStart_);
    clampOrigin();
    update();
    return;
  case Drag::moving:
    if (selection_) {
      // Takes only the distance since the previous event, which is why lastPicturePoint_ is stored
      // at the end of this method.
      document_.move(*selection_, point - lastPicturePoint_);
    }
    break;
  case Drag::resizing:
    if (selection_) {
      if (const Annotation *object = document_.find(*selection_)) {
        document_.replace(object->kind->withHandleAt(*object, handle_, point, shift));
      }
    }
    break;
  case Drag::drawing:
    if (draftId_) {
      const Annotation *draft = document_.find(*draftId_);
      if (draft == nullptr) {
        break;
      }
      stroke_.push_back(point);
      // A freehand stroke needs only its new point added. With Shift held, or for a dragged shape,
      // the points are worked out anew from the whole path.
      if (draft->kind->placement() == MarkKind::Placement::stroke && !shift) {
        document_.appendPoint(*draftId_, point);
      } else {
        Annotation updated = *draft;
        updated.points = AnnotationTools::shapePoints(tool_, stroke_, shift);
        document_.replace(updated);
      }
    }
    break;
  case Drag::cropping: {
    const QRectF before = cropDraft_.value_or(QRectF());
    // Normalized, so the crop can be dragged in any direction from the press.
    cropDraft_ = QRectF(pressPicturePoint_,
                        AnnotationTools::constrainedEnd(AnnotationTool::crop(), pressPicturePoint_, point, shift))
                     .normalized();
    Q_UNUSED(before);
    update();
    break;
  }
  case Drag::none:
    if (tool_.isSelect() && !spaceHeld_) {
      setCursor(handleAt(widgetPoint)                    ? Qt::SizeAllCursor
                : document_.hit(point, pickSlop / zoom_) ? Qt::OpenHandCursor
                                                         : Qt::ArrowCursor);
    }
    break;
  }
  lastPicturePoint_ = point;
}

void AnnotationCanvas::mouseReleaseEvent(QMouseEvent *event) {
  const Drag ended = drag_;
  // Cleared before the cursor is updated, or the closed hand would stay after a pan.
  drag_ = Drag::none;
  if (ended == Drag::panning) {
    updateCursor();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    return;
  }
  switch (ended) {
  case Drag::moving:
  case Drag::resizing:
    document_.commitChange();
    break;
  case Drag::drawing: {
    const Annotation *draft = draftId_ ? document_.find(*draftId_) : nullptr;
    // Both distances must be below the minimum: a line from (10, 10) to (11, 40) is kept, a click
    // that slips by one pixel is not.
    const bool tooSmall = draft != nullptr && draft->kind->placement() == MarkKind::Placement::drag &&
                          draft->points.size() == 2 &&
                          std::abs(draft->points[0].x() - draft->points[1].x()) < minimumDrag &&
                          std::abs(draft->points[0].y() - draft->points[1].y()) < minimumDrag;
    if (tooSmall) {
      document_.cancelChange();
    } else if (draft != nullptr && draft->kind->hasText()) {
      // Placed, it takes its words before it becomes a mark.
      const Annotation shape = *draft;
      document_.cancelChange();
      startText(shape, std::nullopt);
    } else {
      document_.commitChange();
    }
    draftId_.reset();
    stroke_.clear();
    break;
  }
  case Drag::cropping:
    if (cropDraft_ && cropDraft_->width() >= minimumDrag && cropDraft_->height() >= minimumDrag) {
      // Rounds outward to whole pixels: a side from 10.4 to 20.2 becomes 10 to 21. A drag below
      // the minimum leaves the earlier crop as it was.
      document_.setCrop(cropDraft_->toAlignedRect());
    }
    cropDraft_.reset();
    stroke_.clear();
    update();
    break;
  default:
    break;
  }
}

void AnnotationCanvas::mouseDoubleClickEvent(QMouseEvent *event) {
  if (!tool_.isSelect() || event->button() != Qt::LeftButton) {
    // Qt's default passes the event on to mousePressEvent, so with a drawing tool a quick second
    // click counts as a normal press.
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  const std::optional<int> hit = document_.hit(toPicture(event->position()), pickSlop / zoom_);
  const Annotation *object = hit ? document_.find(*hit) : nullptr;
  if (object != nullptr && object->kind->hasText()) {
    document_.cancelChange();
    startText(*object, object->id);
  }
}

void AnnotationCanvas::wheelEvent(QWheelEvent *event) {
  const QPoint steps = event->angleDelta();
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    // An exponent makes equal turns back and forth cancel out. A usual wheel notch of 120 zooms by
    // about 1.2.
    const double factor = std::pow(1.0015, steps.y());
    zoomBy(factor, event->position());
    event->accept();
    return;
  }
  // Devices that report pixels scroll by exactly those; otherwise half the angle is used, so a
  // notch of 120 moves 60 points.
  QPointF delta = event->pixelDelta().isNull() ? QPointF(steps) / 2.0 : QPointF(event->pixelDelta());
  if (event->modifiers().testFlag(Qt::ShiftModifier)) {
    delta = QPointF(delta.y(), delta.x());
  }
  // fitted_ can stay set: a fitted picture is centred again by clampOrigin, so the wheel does not
  // move it.
  origin_ += delta;
  clampOrigin();
  update();
  event->accept();
}

void AnnotationCanvas::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (fitted_) {
    zoomToFit();
  } else {
    clampOrigin();
  }
}

void AnnotationCanvas::keyPressEvent(QKeyEvent *event) {
  // A held key repeats; the repeats are passed over here and on release, so spaceHeld_ stays set
  // until the key really goes up.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    spaceHeld_ = true;
    updateCursor();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AnnotationCanvas::keyReleaseEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    spaceHeld_ = false;
    // A pan under way goes on after the key is released, and the cursor stays a closed hand until
    // the button goes up too.
    updateCursor();
    event->accept();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

// Opens an editor over the picture. With an id it edits that mark; without one the shape is kept
// aside in textShape_ and is not in the document until finishTextEdit adds it.
void AnnotationCanvas::startText(const Annotation &shape, std::optional<int> existing) {
  finishTextEdit();
  editingTextId_ = existing;
  textShape_ = shape;
  auto *editor = new QPlainTextEdit(this);
  textEditor_ = editor;
  // Scaled by the zoom so typed words match their painted size, but not below 6 pixels.
  QFont font = TextLayout::font(std::max(6.0, shape.textPixelSize() * zoom_));
  editor->setFont(font);
  editor->setFrameStyle(QFrame::NoFrame);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor->document()->setDocumentMargin(0);
  QPalette colours = editor->palette();
  // Plain words are typed in their colour, a callout's on its box.
  const bool plain = shape.kind->placement() == MarkKind::Placement::text;
  colours.setColor(QPalette::Base, plain ? QColor(255, 255, 255, 200) : shape.color);
  colours.setColor(QPalette::Text, plain ? shape.color : MarkShapes::contrastingOutline(shape.color));
  editor->setPalette(colours);
  editor->setPlainText(shape.text);
  const QPointF at = toWidget(shape.kind->textOrigin(shape));
  // A canvas 900 wide and a font of 20 pixels give an editor of 300x64.
  editor->setGeometry(QRect(at.toPoint(), QSize(std::max(160, width() / 3), static_cast<int>(font.pixelSize() * 3.2))));
  editor->installEventFilter(this);
  editor->show();
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  if (existing) {
    // paintEvent now leaves this mark out, so its old drawing must be cleared from under the
    // editor.
    update(selectionArea().toAlignedRect());
    updatePictureArea(shape.paintedBounds());
  }
}

bool AnnotationCanvas::eventFilter(QObject *watched, QEvent *event) {
  if (watched == textEditor_) {
    if (event->type() == QEvent::KeyPress) {
      auto *key = static_cast<QKeyEvent *>(event);
      const bool commit =
          key->key() == Qt::Key_Escape || ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                                           key->modifiers().testFlag(Qt::ControlModifier));
      if (commit) {
        // Escape keeps the words too. Returning true stops the editor from acting on the key as
        // well.
        finishTextEdit();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Queued, so the editor is not hidden while it is still handling its own loss of focus. If
      // the edit has ended by then, the call does nothing.
      QMetaObject::invokeMethod(this, "finishTextEdit", Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AnnotationCanvas::finishTextEdit() {
  if (textEditor_ == nullptr) {
    return;
  }
  QPlainTextEdit *editor = textEditor_;
  // Cleared first, so a nested call during the steps below returns at once.
  textEditor_ = nullptr;
  const QString text = editor->toPlainText();
  const std::optional<int> existing = editingTextId_;
  // Reset before the document changes, so the repaint that follows draws the mark again.
  editingTextId_.reset();
  // Hiding an editor that has the focus sends FocusOut, which the filter would answer with another
  // finish.
  editor->removeEventFilter(this);
  editor->hide();
  // Deleted later because this can run from the filter while the editor's key event is still being
  // delivered.
  editor->deleteLater();
  if (existing) {
    // Erasing all the words removes the mark, while a new one left blank is never added. Otherwise
    // the text is stored untrimmed.
    if (text.trimmed().isEmpty()) {
      document_.remove(*existing);
    } else {
      document_.setText(*existing, text);
      if (const Annotation *object = document_.find(*existing)) {
        // The mark was not painted during the edit, so its area is repainted even if the words are
        // unchanged.
        updatePictureArea(object->paintedBounds());
      }
    }
  } else if (!text.trimmed().isEmpty()) {
    Annotation mark = textShape_;
    mark.text = text;
    document_.add(mark);
  }
  setFocus(Qt::OtherFocusReason);
}
