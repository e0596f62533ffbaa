// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationEditorWindow.h"

#include "annotate/AnnotationCanvas.h"
#include "annotate/EditStore.h"
#include "annotate/Flattener.h"
#include "annotate/SensitiveTextSearch.h"
#include "annotate/ToolIcons.h"
#include "platform/Clipboard.h"
#include "platform/DurableFile.h"
#include "platform/ImageEncoder.h"
#include "platform/PreferencesStore.h"
#include "platform/Surfaces.h"
#include "platform/Workspace.h"
#include "windows/WindowStyle.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr double jpegQuality = 0.92;
// Set once the editor has said where the originals are kept.
const QString originalNoteKey = QStringLiteral("editorToldOriginalIsKept");
constexpr int hitPadding = 2; // pixels around each word found, so no stroke of a letter shows

QString toolTitle(AnnotationTool tool) {
  switch (tool) {
  case AnnotationTool::select:
    return AnnotationEditorWindow::tr("Select and Move");
  case AnnotationTool::arrow:
    return AnnotationEditorWindow::tr("Arrow");
  case AnnotationTool::line:
    return AnnotationEditorWindow::tr("Line");
  case AnnotationTool::rectangle:
    return AnnotationEditorWindow::tr("Rectangle");
  case AnnotationTool::ellipse:
    return AnnotationEditorWindow::tr("Ellipse");
  case AnnotationTool::pen:
    return AnnotationEditorWindow::tr("Pen");
  case AnnotationTool::highlighter:
    return AnnotationEditorWindow::tr("Highlighter");
  case AnnotationTool::text:
    return AnnotationEditorWindow::tr("Text");
  case AnnotationTool::step:
    return AnnotationEditorWindow::tr("Numbered Step");
  case AnnotationTool::crop:
    return AnnotationEditorWindow::tr("Crop");
  case AnnotationTool::redact:
    return AnnotationEditorWindow::tr("Redact");
  case AnnotationTool::pixelate:
    return AnnotationEditorWindow::tr("Pixelate");
  case AnnotationTool::blur:
    return AnnotationEditorWindow::tr("Blur");
  }
  return {};
}

QStringList colorTitles() {
  return {AnnotationEditorWindow::tr("Red"),    AnnotationEditorWindow::tr("Orange"),
          AnnotationEditorWindow::tr("Yellow"), AnnotationEditorWindow::tr("Green"),
          AnnotationEditorWindow::tr("Blue"),   AnnotationEditorWindow::tr("Purple"),
          AnnotationEditorWindow::tr("Black"),  AnnotationEditorWindow::tr("White")};
}

QToolButton *toolbarButton(QWidget *parent, const QString &tip) {
  auto *button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIconSize(QSize(20, 20));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  return button;
}

QFrame *separator(QWidget *parent) {
  auto *line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Plain);
  line->setFixedWidth(1);
  line->setStyleSheet(QStringLiteral("color: palette(mid);"));
  return line;
}

} // namespace

AnnotationEditorWindow::AnnotationEditorWindow(AnnotationEditorServices services, Opened opened)
    : QWidget(nullptr, Qt::Window), services_(std::move(services)), path_(std::move(opened.path)),
      picture_(std::move(opened.picture)), format_(opened.format),
      document_(std::make_unique<AnnotationDocument>(picture_.size(), std::move(opened.state))),
      styles_(services_.preferences), restored_(opened.restored), entryKey_(std::move(opened.entryKey)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("VistelAnnotationEditor"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  canvas_ = new AnnotationCanvas(picture_, *document_, this);
  layout->addWidget(buildToolbar());
  layout->addWidget(canvas_, 1);
  noticeLabel_ = new QLabel(this);
  noticeLabel_->setContentsMargins(10, 4, 10, 4);
  noticeLabel_->setFont(WindowStyle::font(10));
  noticeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Always there, so a notice never shrinks the picture.
  noticeLabel_->setMinimumHeight(noticeLabel_->fontMetrics().height() + 8);
  layout->addWidget(noticeLabel_);

  connectCanvas();
  addShortcuts();
  setTool(styles_.lastTool());
  updateTitle();
  updateActions();
  if (!opened.notice.isEmpty()) {
    showNotice(opened.notice, true);
  }
  canvas_->setFocus();
}

void AnnotationEditorWindow::connectCanvas() {
  connect(canvas_, &AnnotationCanvas::documentChanged, this, [this] { updateActions(); });
  connect(canvas_, &AnnotationCanvas::selectionChanged, this, [this] { updateActions(); });
}

AnnotationEditorWindow::~AnnotationEditorWindow() {
  *alive_ = false;
}

QWidget *AnnotationEditorWindow::buildToolbar() {
  auto *bar = new QWidget(this);
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(2);

  toolButtons_ = new QButtonGroup(bar);
  toolButtons_->setExclusive(true);
  for (const AnnotationTool tool : AnnotationTools::all) {
    QToolButton *button = toolbarButton(bar, tr("%1 (%2)").arg(toolTitle(tool), QString(AnnotationTools::key(tool))));
    button->setCheckable(true);
    button->setObjectName(QStringLiteral("tool-") + AnnotationTools::name(tool));
    toolButtons_->addButton(button);
    toolButtonFor_[tool] = button;
    connect(button, &QToolButton::clicked, this, [this, tool] { setTool(tool); });
    row->addWidget(button);
    if (tool == AnnotationTool::select || tool == AnnotationTool::step) {
      row->addWidget(separator(bar));
    }
  }
  row->addWidget(separator(bar));

  const QStringList titles = colorTitles();
  for (size_t i = 0; i < ToolStyles::palette().size(); ++i) {
    const QColor color = ToolStyles::palette()[i];
    QToolButton *button = toolbarButton(bar, titles.value(static_cast<qsizetype>(i)));
    button->setIcon(ToolIcons::swatch(color));
    connect(button, &QToolButton::clicked, this, [this, color] { setColor(color); });
    row->addWidget(button);
  }
  customColorButton_ = toolbarButton(bar, tr("Custom Color…"));
  customColorButton_->setText(QStringLiteral("…"));
  connect(customColorButton_, &QToolButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(styles_.styleFor(canvas_->tool()).color, this, tr("Custom Color…"));
    if (chosen.isValid()) {
      setColor(chosen);
    }
  });
  row->addWidget(customColorButton_);
  row->addWidget(separator(bar));

  const QStringList widthTitles{tr("Thin"), tr("Medium"), tr("Thick")};
  auto *widthGroup = new QButtonGroup(bar);
  for (int i = 0; i < 3; ++i) {
    QToolButton *button = toolbarButton(bar, widthTitles.at(i));
    button->setCheckable(true);
    widthGroup->addButton(button);
    widthButtons_.push_back(button);
    connect(button, &QToolButton::clicked, this, [this, i] { setWidthIndex(i); });
    row->addWidget(button);
  }
  row->addWidget(separator(bar));

  undoButton_ = toolbarButton(bar, tr("Undo"));
  undoButton_->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
  if (undoButton_->icon().isNull()) {
    undoButton_->setText(QStringLiteral("↶"));
  }
  connect(undoButton_, &QToolButton::clicked, this, [this] { document_->undo(); });
  redoButton_ = toolbarButton(bar, tr("Redo"));
  redoButton_->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo")));
  if (redoButton_->icon().isNull()) {
    redoButton_->setText(QStringLiteral("↷"));
  }
  connect(redoButton_, &QToolButton::clicked, this, [this] { document_->redo(); });
  row->addWidget(undoButton_);
  row->addWidget(redoButton_);
  hideButton_ = toolbarButton(bar, tr("Hide Sensitive Text") + QStringLiteral(" (Ctrl+Shift+X)"));
  hideButton_->setObjectName(QStringLiteral("hide-sensitive-text"));
  connect(hideButton_, &QToolButton::clicked, this, [this] { hideSensitiveText(); });
  row->addWidget(hideButton_);
  row->addStretch(1);

  dragButton_ = toolbarButton(bar, tr("Drag the picture into another application"));
  dragButton_->setObjectName(QStringLiteral("drag-out"));
  dragButton_->installEventFilter(this);
  connect(dragButton_, &QToolButton::pressed, this, [this] { startDragOut(); });
  row->addWidget(dragButton_);

  QToolButton *more = toolbarButton(bar, tr("More"));
  more->setText(QStringLiteral("⋯"));
  more->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(more);
  menu->addAction(tr("Save As…"), this, [this] { saveAs(); });
  menu->addAction(tr("Copy"), this, [this] { copy(); });
  menu->addSeparator();
  menu->addAction(tr("Bring Forward"), this, [this] { bringSelectionForward(); });
  menu->addAction(tr("Delete"), this, [this] { deleteSelection(); });
  menu->addSeparator();
  menu->addAction(tr("Zoom to Fit"), this, [this] { canvas_->zoomToFit(); });
  menu->addAction(tr("Actual Size"), this, [this] { canvas_->zoomToActualPixels(); });
  menu->addSeparator();
  QAction *revert = menu->addAction(tr("Revert to Original"), this, [this] { revertToOriginal(); });
  revert->setObjectName(QStringLiteral("revert"));
  QAction *forget = menu->addAction(tr("Forget Original"), this, [this] { forgetOriginal(); });
  forget->setObjectName(QStringLiteral("forget-original"));
  more->setMenu(menu);
  row->addWidget(more);

  auto *saveButton = new QToolButton(bar);
  saveButton->setText(tr("Save"));
  saveButton->setToolTip(tr("Save") + QStringLiteral(" (Ctrl+S)"));
  saveButton->setFocusPolicy(Qt::NoFocus);
  connect(saveButton, &QToolButton::clicked, this, [this] { save(); });
  row->addWidget(saveButton);
  refreshIcons();
  return bar;
}

void AnnotationEditorWindow::refreshIcons() {
  const QColor ink = palette().color(QPalette::WindowText);
  for (const auto &[tool, button] : toolButtonFor_) {
    button->setIcon(ToolIcons::tool(tool, ink));
  }
  for (size_t i = 0; i < widthButtons_.size(); ++i) {
    widthButtons_[i]->setIcon(ToolIcons::width(static_cast<int>(i), ink));
  }
  hideButton_->setIcon(ToolIcons::hideSensitive(ink));
  dragButton_->setIcon(ToolIcons::dragOut(ink));
}

void AnnotationEditorWindow::changeEvent(QEvent *event) {
  if (event->type() == QEvent::PaletteChange && dragButton_ != nullptr) {
    refreshIcons();
  }
  QWidget::changeEvent(event);
}

void AnnotationEditorWindow::addShortcuts() {
  const auto bind = [this](const QKeySequence &keys, std::function<void()> action) {
    auto *shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
  };
  for (const AnnotationTool tool : AnnotationTools::all) {
    bind(QKeySequence(QString(AnnotationTools::key(tool))), [this, tool] {
      if (!canvas_->isEditingText()) {
        setTool(tool);
      }
    });
  }
  bind(QKeySequence::Undo, [this] { document_->undo(); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { document_->redo(); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { document_->redo(); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
    if (!canvas_->isEditingText()) {
      copy();
    }
  });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X), [this] { hideSensitiveText(); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { canvas_->zoomToFit(); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { canvas_->zoomToActualPixels(); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_BracketRight), [this] { bringSelectionForward(); });
  for (const auto key : {Qt::Key_Delete, Qt::Key_Backspace}) {
    bind(QKeySequence(key), [this] {
      if (!canvas_->isEditingText()) {
        deleteSelection();
      }
    });
  }
  bind(QKeySequence(Qt::Key_Escape), [this] {
    if (canvas_->isEditingText()) {
      canvas_->finishTextEdit();
    } else {
      close();
    }
  });
}

void AnnotationEditorWindow::setTool(AnnotationTool tool) {
  canvas_->setTool(tool);
  if (QAbstractButton *button = toolButtonFor_[tool]) {
    button->setChecked(true);
  }
  styles_.setLastTool(tool);
  applyStyleToCanvas();
}

void AnnotationEditorWindow::applyStyleToCanvas() {
  const AnnotationTool tool = canvas_->tool();
  const ToolStyles::Style style = styles_.styleFor(tool);
  canvas_->setStyle(style.color, ToolStyles::widthFor(tool, style.widthIndex));
  for (size_t i = 0; i < widthButtons_.size(); ++i) {
    widthButtons_[i]->setChecked(static_cast<int>(i) == style.widthIndex);
  }
}

// The tool whose remembered style a mark of this kind follows.
static AnnotationTool toolOfKind(AnnotationKind kind) {
  for (const AnnotationTool tool : AnnotationTools::all) {
    if (AnnotationTools::kindOf(tool) == kind) {
      return tool;
    }
  }
  return AnnotationTool::select;
}

void AnnotationEditorWindow::setColor(const QColor &color) {
  if (const std::optional<int> selected = canvas_->selection()) {
    if (const Annotation *object = document_->find(*selected)) {
      document_->restyle(*selected, color, object->width);
      styles_.setColor(toolOfKind(object->kind), color);
      return;
    }
  }
  styles_.setColor(canvas_->tool(), color);
  applyStyleToCanvas();
}

void AnnotationEditorWindow::setWidthIndex(int widthIndex) {
  if (const std::optional<int> selected = canvas_->selection()) {
    if (const Annotation *object = document_->find(*selected)) {
      const AnnotationTool tool = toolOfKind(object->kind);
      document_->restyle(*selected, object->color, ToolStyles::widthFor(tool, widthIndex));
      styles_.setWidthIndex(tool, widthIndex);
      return;
    }
  }
  styles_.setWidthIndex(canvas_->tool(), widthIndex);
  applyStyleToCanvas();
}

void AnnotationEditorWindow::deleteSelection() {
  if (const std::optional<int> selected = canvas_->selection()) {
    document_->remove(*selected);
  }
}

void AnnotationEditorWindow::bringSelectionForward() {
  if (const std::optional<int> selected = canvas_->selection()) {
    document_->bringForward(*selected);
  }
}

void AnnotationEditorWindow::updateTitle() {
  setWindowTitle(tr("%1[*] — Vistel").arg(QFileInfo(path_).fileName()));
  setWindowModified(document_->isModified());
}

void AnnotationEditorWindow::updateActions() {
  undoButton_->setEnabled(document_->canUndo());
  redoButton_->setEnabled(document_->canRedo());
  hideButton_->setEnabled(!searching_);
  setWindowModified(document_->isModified());
}

QString AnnotationEditorWindow::notice() const {
  return noticeLabel_->text();
}

void AnnotationEditorWindow::showNotice(const QString &text, bool failure) {
  noticeLabel_->setText(text);
  QPalette colours = noticeLabel_->palette();
  colours.setColor(QPalette::WindowText, failure ? WindowStyle::named(QStringLiteral("red"), palette())
                                                 : WindowStyle::tone(palette(), WindowStyle::Tone::secondary));
  noticeLabel_->setPalette(colours);
}

QImage AnnotationEditorWindow::flattened() const {
  return Flattener::flatten(picture_, *document_);
}

bool AnnotationEditorWindow::isPrivateCopy() const {
  const QString privateFolder = services_.workspace.temporaryFolder();
  return !privateFolder.isEmpty() && QFileInfo(path_).absolutePath() == QFileInfo(privateFolder).absoluteFilePath();
}

bool AnnotationEditorWindow::save() {
  if (isPrivateCopy()) {
    // Saving was off for this capture: it goes to the save folder only where the user says.
    return saveAs();
  }
  return saveTo(path_, format_);
}

bool AnnotationEditorWindow::saveAs() {
  canvas_->finishTextEdit();
  QString suggested = path_;
  if (isPrivateCopy() && services_.saveFolder) {
    suggested = services_.saveFolder() + QLatin1Char('/') + QFileInfo(path_).fileName();
  }
  QString chosen = askSavePath ? askSavePath(suggested) : defaultAskSavePath(suggested);
  if (chosen.isEmpty()) {
    return false;
  }
  if (QFileInfo(chosen).suffix().isEmpty()) {
    chosen += QStringLiteral(".png");
  }
  return saveTo(chosen, PictureFile::formatOfName(chosen));
}

QString AnnotationEditorWindow::defaultAskSavePath(const QString &suggested) {
  return QFileDialog::getSaveFileName(this, tr("Save As…"), suggested,
                                      tr("PNG picture (*.png);;JPEG picture (*.jpg *.jpeg)"));
}

bool AnnotationEditorWindow::saveTo(const QString &path, PictureFile::Format format) {
  canvas_->finishTextEdit();
  const QImage flat = flattened();
  const std::optional<QByteArray> bytes = format == PictureFile::Format::jpeg
                                              ? services_.imageEncoder.jpeg(flat, jpegQuality)
                                              : services_.imageEncoder.png(flat);
  const QString name = QFileInfo(path).fileName();
  if (!bytes || flat.isNull()) {
    showNotice(tr("Could not save “%1”: the picture could not be encoded.").arg(name), true);
    return false;
  }
  // The original and the marks are kept and on disk before the picture is replaced, and
  // become the picture's once it is: a crash at any moment loses neither.
  const bool keepsMarks = !document_->objects().empty() || document_->crop();
  const bool samePicture = QFileInfo(path).absoluteFilePath() == QFileInfo(path_).absoluteFilePath();
  const EditStore::Pending pending =
      keepsMarks ? services_.editStore.keep(path, *bytes, picture_, document_->state(), entryKey_)
                 : EditStore::Pending{};
  const Workspace::WriteResult written = services_.workspace.replaceFile(path, *bytes);
  if (written.status != Workspace::WriteResult::Status::written) {
    services_.editStore.discard(pending);
    // Nothing of the file was replaced, and every mark is still here to try again.
    showNotice(tr("Could not save “%1”: %2").arg(name, written.reason), true);
    return false;
  }
  DurableFile::reach("picture-written");
  services_.editStore.commit(pending, path);
  if (samePicture && entryKey_ != pending.key) {
    services_.editStore.forget(entryKey_); // its picture is gone
  }
  entryKey_ = pending.key;
  path_ = path;
  format_ = format;
  document_->markSaved();
  updateTitle();
  if (pending.problem) {
    showNotice(tr("Saved, but the marks could not be kept editable: %1").arg(*pending.problem), true);
  } else if (keepsMarks && !services_.preferences.boolForKey(originalNoteKey)) {
    services_.preferences.setBool(originalNoteKey, true);
    showNotice(tr("Saved. The original is kept privately so the marks stay editable; “Forget Original” in ⋯ "
                  "deletes it."));
  } else {
    showNotice(tr("Saved to %1").arg(path_));
  }
  if (onSaved) {
    onSaved(path_, flat);
  }
  return true;
}

void AnnotationEditorWindow::forgetOriginal() {
  if (entryKey_.isEmpty()) {
    showNotice(tr("No original is kept for this picture."));
    return;
  }
  canvas_->finishTextEdit();
  if (document_->isModified()) {
    showNotice(tr("Save the picture first; then its original can be forgotten."), true);
    return;
  }
  services_.editStore.forget(entryKey_);
  entryKey_.clear();
  // The picture stays as saved: what it shows now is all there is to edit.
  picture_ = flattened();
  auto document = std::make_unique<AnnotationDocument>(picture_.size());
  auto *canvas = new AnnotationCanvas(picture_, *document, this);
  const AnnotationTool tool = canvas_->tool();
  static_cast<QVBoxLayout *>(layout())->replaceWidget(canvas_, canvas);
  delete canvas_;
  canvas_ = canvas;
  document_ = std::move(document);
  connectCanvas();
  setTool(tool);
  canvas_->setFocus();
  updateTitle();
  updateActions();
  showNotice(tr("The original and the marks were deleted; the picture stays as saved."));
}

void AnnotationEditorWindow::copy() {
  canvas_->finishTextEdit();
  const QImage flat = flattened();
  const std::optional<QByteArray> png = services_.imageEncoder.png(flat);
  if (png) {
    services_.clipboard.writeEncodedImage(QStringLiteral("image/png"), *png);
  } else {
    services_.clipboard.writeImage(flat);
  }
  showNotice(tr("Copied to clipboard"));
}

void AnnotationEditorWindow::hideSensitiveText() {
  if (searching_) {
    return;
  }
  canvas_->finishTextEdit();
  searching_ = true;
  updateActions();
  showNotice(tr("Reading the text…"));
  const std::weak_ptr<bool> alive = alive_;
  SensitiveTextSearch::run(
      picture_, services_.vision, services_.mainQueue,
      [this, alive](const std::vector<SensitiveTextDetector::Hit> &hits) {
        if (alive.expired()) {
          return; // the window closed meanwhile
        }
        searching_ = false;
        std::vector<Annotation> boxes;
        for (const SensitiveTextDetector::Hit &hit : hits) {
          const QRect area =
              hit.box.adjusted(-hitPadding, -hitPadding, hitPadding, hitPadding).intersected(picture_.rect());
          if (area.isEmpty()) {
            continue;
          }
          Annotation box;
          box.kind = AnnotationKind::redact;
          box.color = Qt::black;
          box.points = {QPointF(area.topLeft()), QPointF(area.bottomRight() + QPoint(1, 1))};
          boxes.push_back(box);
        }
        if (boxes.empty()) {
          showNotice(tr("No sensitive text found."));
        } else {
          document_->addAll(std::move(boxes));
          showNotice(tr("%n item(s) hidden. Select a box and press Delete to show that text "
                        "again.",
                        nullptr, static_cast<int>(hits.size())));
        }
        updateActions();
      });
}

void AnnotationEditorWindow::revertToOriginal() {
  canvas_->finishTextEdit();
  document_->clear();
  showNotice(tr("Reverted to the original capture. Save to write it back."));
}

void AnnotationEditorWindow::startDragOut() {
  const QImage flat = flattened();
  auto payload = std::make_unique<QMimeData>();
  if (const std::optional<QByteArray> png = services_.imageEncoder.png(flat)) {
    payload->setData(QStringLiteral("image/png"), *png);
  }
  payload->setImageData(flat);
  if (!document_->isModified() && !isPrivateCopy()) {
    payload->setUrls({QUrl::fromLocalFile(path_)});
  }
  // The desktop runs the drag, as it does the card's: its own way on each session.
  services_.surfaces.drag(*dragButton_, std::move(payload),
                          flat.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  dragButton_->setDown(false);
}

AnnotationEditorWindow::CloseAnswer AnnotationEditorWindow::defaultAskToSave() {
  QMessageBox box(QMessageBox::Question, windowTitle().remove(QStringLiteral("[*]")),
                  tr("Save the changes to “%1” before closing?").arg(QFileInfo(path_).fileName()),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
  case QMessageBox::Save:
    return CloseAnswer::save;
  case QMessageBox::Discard:
    return CloseAnswer::discard;
  default:
    return CloseAnswer::cancel;
  }
}

void AnnotationEditorWindow::closeEvent(QCloseEvent *event) {
  canvas_->finishTextEdit();
  if (document_->isModified()) {
    const CloseAnswer answer = askToSave ? askToSave() : defaultAskToSave();
    if (answer == CloseAnswer::cancel || (answer == CloseAnswer::save && !save())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}
