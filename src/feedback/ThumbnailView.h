// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "feedback/ThumbnailPlan.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QMimeData;
class ThumbButton;

// The capture card: the image, its caption and the copy, reveal and trash buttons,
// and a notice under them when something failed. A click opens the capture; dragging
// hands it to another application.
class ThumbnailView : public QWidget {
  Q_OBJECT

public:
  struct Callbacks {
    std::function<void()> onOpen;
    std::function<void()> onCopy;
    std::function<void()> onReveal;
    std::function<void()> onTrash;
    std::function<std::optional<QUrl>()> onDragStart; // the file to drag, if any
    // Runs the drag of `data` from `card` that the pointer began, `icon` under the pointer.
    std::function<void(QWidget &card, std::unique_ptr<QMimeData> data, const QImage &icon)> onDrag;
    // A right click on the card, at a global toolkit position: its menu.
    std::function<void(const QPoint &globalPosition)> onMenu;
  };

  ThumbnailView(const QImage &image, const QString &caption, Callbacks callbacks, const QString &notice = QString(),
                QWidget *parent = nullptr);

  // What a click on the card does, and its buttons' names.
  static QString openText();
  static QString copyText();
  static QString revealText();
  static QString trashText();
  // The first item of the card's menu.
  static QString annotateText();
  static QString pinText();

  const QImage &image() const { return image_; }
  // Shows `image` in place of the capture (after it was edited).
  void setImage(const QImage &image);
  const QString &caption() const { return caption_; }
  const QString &notice() const { return notice_; }
  // What the caption row reads now: a confirmation while one shows, else the caption.
  QString shownCaption() const { return confirmation_.value_or(caption_); }
  // The caption row reads `text` instead of the caption until cleared.
  void showConfirmation(const QString &text);
  void clearConfirmation();
  const ThumbnailPlan &plan() const { return plan_; }
  ThumbButton *copyButton() const { return copyButton_; }
  ThumbButton *revealButton() const { return revealButton_; }
  ThumbButton *trashButton() const { return trashButton_; }
  QSize sizeHint() const override;
  // The rounded card it paints (its own coordinates).
  QPainterPath shape() const;

  // Begins a drag of the card: asks for the file, and describes the file when it
  // can be read, otherwise the image itself.
  QMimeData *makeDragData();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void startDrag();

  QImage image_;
  QString caption_;
  QString notice_;
  std::optional<QString> confirmation_;
  Callbacks callbacks_;
  ThumbnailPlan plan_;
  ThumbButton *copyButton_;
  ThumbButton *revealButton_;
  ThumbButton *trashButton_;
  std::optional<QPoint> pressPosition_;
};
