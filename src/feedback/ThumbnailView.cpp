// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/ThumbnailView.h"

#include "feedback/CaptionLabelStyle.h"
#include "feedback/FeedbackStyle.h"
#include "feedback/SymbolIcons.h"
#include "feedback/ThumbButton.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

// Paints the capture card from a plan computed once at construction, and turns mouse input into
// the caller's callbacks. The buttons sit at the plan's places and hold their own copies of their
// actions, each checked for being set before it runs. A left press records its position; the move
// and release handlers then decide between a drag and a click, and clearing that position keeps
// one press from being both. The caption row shows a confirmation while one is set, otherwise the
// caption.
ThumbnailView::ThumbnailView(const QImage &image, const QString &caption, Callbacks callbacks, const QString &notice,
                             QWidget *parent)
    : QWidget(parent), image_(image), caption_(caption), notice_(notice), callbacks_(std::move(callbacks)),
      plan_(ThumbnailPlan::make(image.size(), ThumbnailPlan::captionFont(), notice)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  setToolTip(tr("Click to open, or drag into another app"));
  const auto run = [](const std::function<void()> &action) {
    return [action] {
      if (action) {
        action();
      }
    };
  };
  copyButton_ = new ThumbButton(QStringLiteral("doc.on.doc"), copyText(), run(callbacks_.onCopy), this);
  revealButton_ = new ThumbButton(QStringLiteral("folder"), revealText(), run(callbacks_.onReveal), this);
  trashButton_ = new ThumbButton(QStringLiteral("trash"), trashText(), run(callbacks_.onTrash), this);
  copyButton_->move(plan_.copyButton.topLeft().toPoint());
  revealButton_->move(plan_.revealButton.topLeft().toPoint());
  trashButton_->move(plan_.trashButton.topLeft().toPoint());
  resize(ThumbnailView::sizeHint());
}

QString ThumbnailView::openText() {
  return tr("Open");
}

QString ThumbnailView::copyText() {
  return tr("Copy");
}

QString ThumbnailView::revealText() {
  return tr("Show in Folder");
}

QString ThumbnailView::trashText() {
  return tr("Move to Trash");
}

QString ThumbnailView::annotateText() {
  return tr("Annotate…");
}

QString ThumbnailView::pinText() {
  return tr("Pin to Screen");
}

// The plan stays that of the first image, so the new picture is scaled into the same imageRect and
// the card keeps its size.
void ThumbnailView::setImage(const QImage &image) {
  image_ = image;
  update();
}

QSize ThumbnailView::sizeHint() const {
  // Rounded up, so a fractional plan size still fits entirely inside the whole-pixel widget.
  return {int(std::ceil(plan_.size.width())), int(std::ceil(plan_.size.height()))};
}

QPainterPath ThumbnailView::shape() const {
  QPainterPath card;
  card.addRoundedRect(QRectF(QPointF(0, 0), plan_.size), ThumbnailPlan::cornerRadius, ThumbnailPlan::cornerRadius);
  return card;
}

void ThumbnailView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  const QRectF card(QPointF(0, 0), plan_.size);
  FeedbackStyle::paintMaterial(painter, shape());
  // Borders sit inside their shapes.
  painter.setPen(QPen(QColor(255, 255, 255, 36), 1));
  painter.setBrush(Qt::NoBrush);
  // A pen 1 wide is centred on its path, so the outline moves in by 0.5 to stay inside the card;
  // the radius drops from 18 to 17.5 to keep the corners concentric.
  painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), ThumbnailPlan::cornerRadius - 0.5,
                          ThumbnailPlan::cornerRadius - 0.5);

  if (!plan_.imageRect.isEmpty()) {
    QPainterPath imageShape;
    imageShape.addRoundedRect(plan_.imageRect, ThumbnailPlan::imageCornerRadius, ThumbnailPlan::imageCornerRadius);
    // The rounded clip must cover only the image; without the restore, the caption and notice
    // drawn later would be clipped away too.
    painter.save();
    painter.setClipPath(imageShape);
    painter.drawImage(plan_.imageRect, image_);
    painter.restore();
    painter.setPen(QPen(QColor(255, 255, 255, 38), 1));
    painter.drawRoundedRect(plan_.imageRect.adjusted(0.5, 0.5, -0.5, -0.5), ThumbnailPlan::imageCornerRadius - 0.5,
                            ThumbnailPlan::imageCornerRadius - 0.5);
  }

  CaptionLabelStyle::paint(painter, plan_.captionRect, QStringLiteral("checkmark.circle.fill"), shownCaption(),
                           ThumbnailPlan::captionFont(), FeedbackStyle::secondaryText());

  if (!plan_.noticeLines.empty()) {
    // The icon is rendered for the device's pixel ratio, so it stays sharp on a scaled display.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(plan_.noticeIcon.toAlignedRect(),
                       symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), int(plan_.noticeIcon.height()),
                                    FeedbackStyle::warningOrange(), ratio));
    const QFont font = ThumbnailPlan::captionFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(FeedbackStyle::primaryText());
    const double lineHeight = plan_.noticeIcon.height();
    for (size_t i = 0; i < plan_.noticeLines.size(); ++i) {
      const double top = plan_.noticeText.top() + lineHeight * double(i);
      painter.drawText(QPointF(plan_.noticeText.left(), top + (lineHeight - metrics.height()) / 2 + metrics.ascent()),
                       plan_.noticeLines[i]);
    }
  }
}

// Sets no timer: the text stays until clearConfirmation() runs. Even an empty text hides the
// caption, because what counts is that a value is set.
void ThumbnailView::showConfirmation(const QString &text) {
  confirmation_ = text;
  update();
}

void ThumbnailView::clearConfirmation() {
  confirmation_.reset();
  update();
}

// The caller owns the result. The file is asked for when the drag begins, not when the card is
// made, and a missing callback, no URL, a non-local URL, a directory or an unreadable file all
// fall through to the image data.
QMimeData *ThumbnailView::makeDragData() {
  auto *mime = new QMimeData;
  const std::optional<QUrl> url = callbacks_.onDragStart ? callbacks_.onDragStart() : std::nullopt;
  if (url && url->isLocalFile()) {
    const QFileInfo file(url->toLocalFile());
    if (file.isFile() && file.isReadable()) {
      mime->setUrls({*url});
      return mime;
    }
  }
  mime->setImageData(image_);
  return mime;
}

void ThumbnailView::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    pressPosition_ = event->position().toPoint();
  } else if (event->button() == Qt::RightButton && callbacks_.onMenu) {
    callbacks_.onMenu(event->globalPosition().toPoint());
  }
  // Accepting keeps every press on the card from passing on to the parent widget.
  event->accept();
}

void ThumbnailView::mouseMoveEvent(QMouseEvent *event) {
  // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 4
  // down begins a drag.
  if (pressPosition_ && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - *pressPosition_).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared before the drag starts, so further moves can't start a second one and the release
    // that follows isn't taken for a click.
    pressPosition_.reset();
    startDrag();
    event->accept();
    return;
  }
  event->ignore(); // hovering is the container's business
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent *event) {
  // Worked out before the press is cleared below. Releasing outside the card cancels the click.
  const bool click =
      pressPosition_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressPosition_.reset();
  event->accept();
  if (click && callbacks_.onOpen) {
    // Runs last, so the handler touches no member after the callback.
    callbacks_.onOpen();
  }
}

void ThumbnailView::startDrag() {
  std::unique_ptr<QMimeData> dragged(makeDragData());
  QImage icon;
  if (!image_.isNull()) {
    // The preview keeps the aspect within 120 × 80: an image of 2400 × 1200 gives 120 × 60. A null
    // image leaves the icon null.
    const QSize preview = ThumbnailPlan::fitted(QSizeF(image_.size()), QSizeF(120, 80)).toSize();
    icon = image_.scaled(preview, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  // Ownership of the data passes to the callback; without one, the unique_ptr frees it here.
  if (callbacks_.onDrag) {
    callbacks_.onDrag(*this, std::move(dragged), icon);
  }
}
