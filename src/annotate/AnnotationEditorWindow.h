// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationDocument.h"
#include "annotate/AnnotationTool.h"
#include "annotate/PictureFile.h"
#include "annotate/ToolStyles.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class AnnotationCanvas;
class Clipboard;
class EditStore;
class ImageEncoder;
class MainQueue;
class PreferencesStore;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QScrollBar;
class QToolButton;
class Surfaces;
class VisionService;
class Workspace;

// What an editor window needs of the desktop.
struct AnnotationEditorServices {
  MainQueue &mainQueue;
  PreferencesStore &preferences;
  Clipboard &clipboard;
  VisionService &vision;
  ImageEncoder &imageEncoder;
  Workspace &workspace;
  Surfaces &surfaces;
  EditStore &editStore;
  // The folder captures are saved in, for a capture that has only a private copy.
  std::function<QString()> saveFolder;
};

// One picture open for marking up: the toolbar, the canvas, and saving, copying and dragging
// the flattened result. Closing with unsaved changes asks first.
class AnnotationEditorWindow : public QWidget {
  Q_OBJECT

public:
  struct Opened {
    QString path;
    QImage picture; // the original pixels, under the marks
    PictureFile::Format format = PictureFile::Format::png;
    AnnotationDocument::State state; // marks kept from an earlier save, if any
    bool restored = false;           // the picture was opened with its kept marks
    QString notice;                  // one line shown at the start
    QString entryKey;                // the kept original's entry in the edit store, if any
  };

  AnnotationEditorWindow(AnnotationEditorServices services, Opened opened);
  ~AnnotationEditorWindow() override;

  const QString &path() const { return path_; }
  AnnotationDocument &document() { return *document_; }
  AnnotationCanvas &canvas() { return *canvas_; }
  QString notice() const;

  // Writes the flattened picture over its file (or asks where, for a private copy); true when written.
  bool save();
  bool saveAs();
  bool saveTo(const QString &path, PictureFile::Format format);
  void copy();
  void hideSensitiveText();
  void revertToOriginal();
  // Deletes the kept original and marks; the picture stays as saved.
  void forgetOriginal();
  const QString &entryKey() const { return entryKey_; }
  void deleteSelection();
  void bringSelectionForward();
  // A copy of the selected mark a little beside it, selected.
  void duplicateSelection();
  // Moves the selected mark by `delta` picture pixels.
  void nudgeSelection(QPointF delta);
  // Turns, flips or frames the picture with its marks, as an undoable step.
  void changeFrame(const std::function<PictureFrame(const PictureFrame &)> &change);
  // A margin of `width` pixels in the current colour around the picture (0: none).
  void setMargin(int width);
  void setPictureShadow(bool shadow);
  // Escape: ends a text edit, else drops the selection, else the tool, else closes.
  void escape();
  void setTool(AnnotationTool tool);
  void setColor(const QColor &color);
  void setWidthIndex(int widthIndex);
  // Of the selected mark, else of the marks the tool places next.
  void setOpacity(double opacity);
  void setShadow(bool shadow);
  QImage flattened() const;

  // After every successful save: the file and what it now shows.
  std::function<void(const QString &path, const QImage &picture)> onSaved;
  // Asked before closing with unsaved changes: save, discard or stay. Tests answer it.
  enum class CloseAnswer { save, discard, cancel };
  std::function<CloseAnswer()> askToSave;
  // Asked where to save; an empty answer cancels. Tests answer it.
  std::function<QString(const QString &suggested)> askSavePath;
  // Asked before every mark is taken away; true goes ahead. Tests answer it.
  std::function<bool()> askToRevert;
  // The zoom as the status line shows it.
  QString zoomText() const;

protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QWidget *buildToolbar();
  void connectCanvas();
  void addShortcuts();
  void showNotice(const QString &text, bool failure = false);
  QWidget *buildView();
  void updateScrollBars();
  bool defaultAskToRevert();
  void updateTitle();
  void updateActions();
  void applyStyleToCanvas();
  void showEffects(double opacity, bool shadow);
  void refreshIcons();
  void startDragOut();
  bool isPrivateCopy() const;
  CloseAnswer defaultAskToSave();
  QString defaultAskSavePath(const QString &suggested);

  AnnotationEditorServices services_;
  QString path_;
  QImage picture_;
  PictureFile::Format format_;
  std::unique_ptr<AnnotationDocument> document_;
  ToolStyles styles_;
  AnnotationCanvas *canvas_ = nullptr;
  QLabel *noticeLabel_ = nullptr;
  QLabel *zoomLabel_ = nullptr;
  QScrollBar *horizontalBar_ = nullptr;
  QScrollBar *verticalBar_ = nullptr;
  bool scrolling_ = false;
  QButtonGroup *toolButtons_ = nullptr;
  std::map<AnnotationTool, QAbstractButton *> toolButtonFor_;
  std::vector<QToolButton *> widthButtons_;
  QToolButton *opacityButton_ = nullptr;
  QToolButton *shadowButton_ = nullptr;
  QToolButton *undoButton_ = nullptr;
  QToolButton *redoButton_ = nullptr;
  QToolButton *hideButton_ = nullptr;
  QToolButton *dragButton_ = nullptr;
  QToolButton *customColorButton_ = nullptr;
  QToolButton *revertButton_ = nullptr;
  bool searching_ = false;
  bool restored_ = false;
  QString entryKey_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
