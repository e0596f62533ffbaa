// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationDocument.h"
#include "annotate/AnnotationTool.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>

// The picture and its marks, drawn at any zoom, and the pointer work of the tools: drawing,
// selecting, moving, resizing, cropping, placing text and steps. Only the damaged part of
// the view is painted again after a change.
class AnnotationCanvas : public QWidget {
  Q_OBJECT

public:
  AnnotationCanvas(const QImage &picture, AnnotationDocument &document, QWidget *parent = nullptr);

  void setTool(AnnotationTool tool);
  AnnotationTool tool() const { return tool_; }
  // What new marks are drawn with.
  void setStyle(const QColor &color, double width, double opacity = 1, bool shadow = false);

  std::optional<int> selection() const { return selection_; }
  void select(std::optional<int> id);

  // Widget points per picture pixel.
  double zoom() const { return zoom_; }
  void zoomToFit();
  // One picture pixel on one device pixel.
  void zoomToActualPixels();
  void zoomBy(double factor, const QPointF &anchor);
  bool fitsAtActualPixels() const;
  // Where the picture's top-left corner is, in widget points; moved within what the view allows.
  QPointF origin() const { return origin_; }
  void setOrigin(const QPointF &origin);
  QPointF toPicture(const QPointF &widgetPoint) const;
  QPointF toWidget(const QPointF &picturePoint) const;

  // Ends an edit of a text in place, keeping what was typed.
  Q_INVOKABLE void finishTextEdit();
  bool isEditingText() const { return textEditor_ != nullptr; }
  // The hidden areas painted again from the picture, after the document was replaced wholesale.
  void refreshAll();

  QSize sizeHint() const override;

Q_SIGNALS:
  void selectionChanged();
  void documentChanged();
  void zoomChanged();
  // The zoom or the part of the picture in view changed.
  void viewChanged();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  enum class Drag { none, drawing, moving, resizing, panning, cropping };

  bool anyHiding() const;
  void rebuildHidden();
  void documentDamaged(const QRectF &pictureArea);
  void updatePictureArea(const QRectF &pictureArea);
  QRectF selectionArea() const;
  std::vector<QPointF> handles() const;
  std::optional<int> handleAt(const QPointF &widgetPoint) const;
  // Opens the in-place editor for the words of `shape` (mark `existing`, or one to add).
  void startText(const Annotation &shape, std::optional<int> existing);
  void clampOrigin();
  double devicePixelRatio() const;
  void updateCursor();

  QImage original_;
  PictureFrame frame_;   // how picture_ was made from original_
  QImage picture_;       // the picture the marks lie on
  QImage hidden_;        // the picture with its hiding marks applied
  bool pristine_ = true; // hidden_ holds the picture's own pixels, no mark applied
  uint32_t noiseSeed_;
  AnnotationDocument &document_;
  AnnotationTool tool_ = AnnotationTool::placing(Marks::arrow());
  QColor color_ = Qt::red;
  double width_ = 4;
  double opacity_ = 1;
  bool shadow_ = false;

  double zoom_ = 1;
  QPointF origin_; // where the picture's top-left corner is, in widget points
  bool fitted_ = true;

  std::optional<int> selection_;
  Drag drag_ = Drag::none;
  std::vector<QPointF> stroke_;
  std::optional<int> draftId_;
  int handle_ = -1;
  QPointF pressPicturePoint_;
  QPointF lastPicturePoint_;
  QPointF panStart_;
  QPointF panOrigin_;
  std::optional<QRectF> cropDraft_;
  bool spaceHeld_ = false;

  QPointer<QPlainTextEdit> textEditor_;
  std::optional<int> editingTextId_;
  Annotation textShape_;
};
