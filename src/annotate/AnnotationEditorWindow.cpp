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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Used by saveTo for JPEG files; the PNG call takes no quality.
constexpr double jpegQuality = 0.92;
// Set once the editor has said where the originals are kept.
const QString originalNoteKey = QStringLiteral("editorToldOriginalIsKept");
constexpr int hitPadding = 2; // pixels around each word found, so no stroke of a letter shows

// Matched by position with ToolStyles::palette() in buildToolbar, so the order here must follow
// the palette's. A palette colour beyond the end of this list gets an empty tooltip. It is a
// function rather than a constant so that tr() runs when a window is built, with the translators
// then installed.
QStringList colorTitles() {
  return {AnnotationEditorWindow::tr("Red"),    AnnotationEditorWindow::tr("Orange"),
          AnnotationEditorWindow::tr("Yellow"), AnnotationEditorWindow::tr("Green"),
          AnnotationEditorWindow::tr("Blue"),   AnnotationEditorWindow::tr("Purple"),
          AnnotationEditorWindow::tr("Black"),  AnnotationEditorWindow::tr("White")};
}

// The button takes no keyboard focus, so a click leaves the canvas, or text being typed there,
// with the keys. The tip doubles as the accessible name because most of these buttons show no
// words.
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

// The document is sized from picture_, so picture_ must be declared before document_ in the class.
// The fields of `opened` are moved out one by one, but its notice is left in place and read at the
// end of the body. The order in the body matters too: buildView lays out canvas_, and setTool
// needs the buttons made by buildToolbar as well as the canvas.
AnnotationEditorWindow::AnnotationEditorWindow(AnnotationEditorServices services, Opened opened)
    : QWidget(nullptr, Qt::Window), services_(std::move(services)), path_(std::move(opened.path)),
      picture_(std::move(opened.picture)), format_(opened.format),
      document_(std::make_unique<AnnotationDocument>(picture_.size(), std::move(opened.state))),
      styles_(services_.preferences), restored_(opened.restored), entryKey_(std::move(opened.entryKey)) {
  // An accepted close deletes the window, so work that finishes later must not assume that `this`
  // still exists; hideSensitiveText checks alive_ for that.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("VistelAnnotationEditor"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  canvas_ = new AnnotationCanvas(picture_, *document_, this);
  layout->addWidget(buildToolbar());
  layout->addWidget(buildView(), 1);
  auto *status = new QHBoxLayout;
  status->setContentsMargins(0, 0, 10, 0);
  noticeLabel_ = new QLabel(this);
  noticeLabel_->setContentsMargins(10, 4, 10, 4);
  noticeLabel_->setFont(WindowStyle::font(10));
  noticeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Always there, so a notice never shrinks the picture.
  noticeLabel_->setMinimumHeight(noticeLabel_->fontMetrics().height() + 8);
  status->addWidget(noticeLabel_, 1);
  zoomLabel_ = new QLabel(this);
  zoomLabel_->setObjectName(QStringLiteral("zoom"));
  zoomLabel_->setFont(WindowStyle::font(10));
  status->addWidget(zoomLabel_);
  layout->addLayout(status);

  // Connected once both labels, the scroll bars and the buttons exist, because the handlers write
  // to them.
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

QWidget *AnnotationEditorWindow::buildView() {
  auto *view = new QWidget(this);
  auto *grid = new QGridLayout(view);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  horizontalBar_ = new QScrollBar(Qt::Horizontal, view);
  verticalBar_ = new QScrollBar(Qt::Vertical, view);
  horizontalBar_->hide();
  verticalBar_->hide();
  grid->addWidget(canvas_, 0, 0);
  grid->addWidget(verticalBar_, 0, 1);
  grid->addWidget(horizontalBar_, 1, 0);
  // A bar's value is the canvas origin with its sign turned: a value of 120 puts the origin at
  // -120. An axis whose bar is hidden keeps the origin the canvas has, so scrolling one way does
  // not disturb the other. While updateScrollBars sets the bars, scrolling_ stops their signals
  // from moving the canvas back.
  const auto scrolled = [this] {
    if (!scrolling_) {
      canvas_->setOrigin(QPointF(horizontalBar_->isVisible() ? -horizontalBar_->value() : canvas_->origin().x(),
                                 verticalBar_->isVisible() ? -verticalBar_->value() : canvas_->origin().y()));
    }
  };
  connect(horizontalBar_, &QScrollBar::valueChanged, this, scrolled);
  connect(verticalBar_, &QScrollBar::valueChanged, this, scrolled);
  return view;
}

void AnnotationEditorWindow::updateScrollBars() {
  // Bars only where the picture is larger than the view, set to the part in view.
  scrolling_ = true;
  // The picture's size in the view's units. It uses the document's size, not picture_'s, so a turn
  // or a margin is counted.
  const QSizeF shown = QSizeF(document_->pictureSize()) * canvas_->zoom();
  const auto place = [](QScrollBar *bar, double shownLength, int viewLength, double origin) {
    // Rounded up so the last partial pixel can be reached: 1000.4 shown in a view of 800 gives
    // 201. A picture of 600.4 gives -199, which hides the bar and leaves it the range 0 to 0.
    const int overflow = static_cast<int>(std::ceil(shownLength - viewLength));
    bar->setVisible(overflow > 0);
    bar->setRange(0, std::max(0, overflow));
    bar->setPageStep(viewLength);
    // A twentieth of the view, 40 for a view of 800; a view under 20 would give 0, so the step is
    // held at 1 or more.
    bar->setSingleStep(std::max(1, viewLength / 20));
    // Set after the range, because a scroll bar clamps its value to the range it has at that
    // moment. A positive origin, with the picture starting inside the view, gives a negative value
    // and ends as 0.
    bar->setValue(static_cast<int>(std::lround(-origin)));
  };
  place(horizontalBar_, shown.width(), canvas_->width(), canvas_->origin().x());
  place(verticalBar_, shown.height(), canvas_->height(), canvas_->origin().y());
  // Cleared once both bars are set, since setRange and setValue can send valueChanged at once.
  scrolling_ = false;
}

// A zoom of 0.5 on a screen with a pixel ratio of 2 reads 100%, as one picture pixel then covers
// one screen pixel. A ratio below 1 is counted as 1.
QString AnnotationEditorWindow::zoomText() const {
  // Percent of the picture's own pixels on the screen's.
  const double percent = canvas_->zoom() * std::max(1.0, canvas_->devicePixelRatioF()) * 100;
  return tr("%1%").arg(std::lround(percent));
}

// These connections end when the canvas is deleted, so forgetOriginal calls this again for the
// canvas it puts in place. The signals are the window's way of hearing about edits, selection and
// view changes, and the buttons, zoom label and bars are brought up to date from here.
void AnnotationEditorWindow::connectCanvas() {
  connect(canvas_, &AnnotationCanvas::documentChanged, this, [this] { updateActions(); });
  connect(canvas_, &AnnotationCanvas::selectionChanged, this, [this] {
    updateActions();
    // The effects buttons show the selected mark's, else the tool's.
    const std::optional<int> selected = canvas_->selection();
    // The selected id is looked up again rather than trusted to exist; if the document no longer
    // has it, the tool's style is shown as if nothing were selected.
    if (const Annotation *object = selected ? document_->find(*selected) : nullptr) {
      showEffects(object->opacity, object->shadow);
    } else {
      applyStyleToCanvas();
    }
  });
  connect(canvas_, &AnnotationCanvas::viewChanged, this, [this] {
    zoomLabel_->setText(zoomText());
    updateScrollBars();
  });
}

AnnotationEditorWindow::~AnnotationEditorWindow() {
  *alive_ = false;
}

// Besides laying out the rows, this fills the button members that setTool, applyStyleToCanvas,
// updateActions and refreshIcons use, so it has to run before any of them.
QWidget *AnnotationEditorWindow::buildToolbar() {
  // The tools in one row, what they draw with and what is done with the picture in another,
  // so the window fits a small screen.
  auto *bar = new QWidget(this);
  auto *rows = new QVBoxLayout(bar);
  rows->setContentsMargins(8, 6, 8, 6);
  rows->setSpacing(2);
  auto *row = new QHBoxLayout;
  row->setSpacing(2);
  rows->addLayout(row);

  toolButtons_ = new QButtonGroup(bar);
  // One tool is checked at a time. setTool checks the button itself, so a tool picked by key moves
  // the mark just as a click does.
  toolButtons_->setExclusive(true);
  for (const AnnotationTool &tool : AnnotationTools::all()) {
    if (tool.isCrop()) {
      row->addWidget(separator(bar));
    }
    QToolButton *button = toolbarButton(bar, tr("%1 (%2)").arg(tool.title(), QString(tool.key())));
    button->setCheckable(true);
    button->setObjectName(QStringLiteral("tool-") + tool.name());
    toolButtons_->addButton(button);
    toolButtonFor_[tool] = button;
    // The tool is captured by value, as `tool` is a reference that lasts for one turn of the loop.
    connect(button, &QToolButton::clicked, this, [this, tool] { setTool(tool); });
    row->addWidget(button);
    if (tool.isSelect()) {
      row->addWidget(separator(bar));
    }
  }
  row->addStretch(1);
  row = new QHBoxLayout;
  row->setSpacing(2);
  rows->addLayout(row);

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
    // A cancelled dialog returns an invalid colour, and the style then stays as it was.
    if (chosen.isValid()) {
      setColor(chosen);
    }
  });
  row->addWidget(customColorButton_);
  row->addWidget(separator(bar));

  const QStringList widthTitles{tr("Thin"), tr("Medium"), tr("Thick")};
  // Button groups are exclusive by default, so the three widths behave as one choice. The parent
  // owns the group, which is why no member holds it.
  auto *widthGroup = new QButtonGroup(bar);
  for (int i = 0; i < 3; ++i) {
    QToolButton *button = toolbarButton(bar, widthTitles.at(i));
    button->setCheckable(true);
    widthGroup->addButton(button);
    widthButtons_.push_back(button);
    // The index, 0 for thin to 2 for thick, is what the styles remember; ToolStyles::widthFor
    // turns it into a width for a given tool.
    connect(button, &QToolButton::clicked, this, [this, i] { setWidthIndex(i); });
    row->addWidget(button);
  }
  row->addWidget(separator(bar));

  opacityButton_ = toolbarButton(bar, tr("Opacity"));
  opacityButton_->setObjectName(QStringLiteral("opacity"));
  opacityButton_->setPopupMode(QToolButton::InstantPopup);
  auto *opacities = new QMenu(opacityButton_);
  for (const int percent : {100, 75, 50, 25}) {
    opacities->addAction(tr("%1%").arg(percent), this, [this, percent] { setOpacity(percent / 100.0); });
  }
  opacityButton_->setMenu(opacities);
  row->addWidget(opacityButton_);
  shadowButton_ = toolbarButton(bar, tr("Drop Shadow"));
  shadowButton_->setObjectName(QStringLiteral("shadow"));
  shadowButton_->setCheckable(true);
  // Bound to clicked, not toggled: clicked comes from the user, so the setChecked in showEffects
  // does not call back into setShadow.
  connect(shadowButton_, &QToolButton::clicked, this, [this](bool on) { setShadow(on); });
  row->addWidget(shadowButton_);
  row->addWidget(separator(bar));

  undoButton_ = toolbarButton(bar, tr("Undo"));
  undoButton_->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
  // A desktop theme may lack the icon, and the button would then be blank; the arrow sign stands
  // in. The redo button does the same.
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
  // The drag starts on the press, while the mouse button is still down; clicked would come after
  // the release, too late to drag anything.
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
  menu->addAction(tr("Duplicate"), this, [this] { duplicateSelection(); });
  menu->addAction(tr("Delete"), this, [this] { deleteSelection(); });
  menu->addSeparator();
  // Text after a tab is shown in the menu's shortcut column without binding the key. The real
  // binding is in addShortcuts; giving the action the same shortcut would make the key ambiguous,
  // so neither would fire. A changed key must therefore be changed in both places.
  const auto withKey = [](const QString &title, const QKeySequence &keys) {
    return title + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
  };
  menu->addAction(withKey(tr("Rotate Right"), QKeySequence(Qt::CTRL | Qt::Key_R)), this,
                  [this] { changeFrame(&PictureFrame::turnedRight); });
  menu->addAction(withKey(tr("Rotate Left"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)), this,
                  [this] { changeFrame(&PictureFrame::turnedLeft); });
  menu->addAction(withKey(tr("Flip Horizontally"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)), this,
                  [this] { changeFrame(&PictureFrame::flippedHorizontally); });
  menu->addAction(withKey(tr("Flip Vertically"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)), this,
                  [this] { changeFrame(&PictureFrame::flippedVertically); });
  QMenu *margins = menu->addMenu(tr("Expand Canvas"));
  margins->setToolTip(tr("A margin in the current colour around the picture"));
  margins->addAction(tr("No Margin"), this, [this] { setMargin(0); });
  for (const int width : {16, 32, 64}) {
    margins->addAction(tr("%1 px").arg(width), this, [this, width] { setMargin(width); });
  }
  menu->addAction(withKey(tr("Picture Shadow"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)), this,
                  [this] { setPictureShadow(!document_->frame().shadow); });
  menu->addSeparator();
  menu->addAction(tr("Zoom In"), this,
                  [this] { canvas_->zoomBy(1.25, QPointF(canvas_->width() / 2.0, canvas_->height() / 2.0)); });
  // The inverse of the zoom-in factor: 1.25 times 0.8 is 1, so a step in and a step out cancel.
  menu->addAction(tr("Zoom Out"), this,
                  [this] { canvas_->zoomBy(1 / 1.25, QPointF(canvas_->width() / 2.0, canvas_->height() / 2.0)); });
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
  // Runs last because it draws on the tool, width, hide and drag buttons, all of which must exist
  // by now.
  refreshIcons();
  return bar;
}

// These icons are drawn in the palette's text colour, so they must be drawn again when the palette
// changes. The colour swatches and the themed undo and redo icons do not use that ink and are left
// alone.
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
  // A palette change can arrive before the toolbar is built. Of the buttons refreshIcons touches,
  // dragButton_ is the last to be made, so once it is set the others are there too. Keep this test
  // in step with the order in buildToolbar.
  if (event->type() == QEvent::PaletteChange && dragButton_ != nullptr) {
    refreshIcons();
  }
  QWidget::changeEvent(event);
}

// Binds the keys for the whole window, whichever child has the focus. Keys that also mean
// something while text is typed, such as the tool letters, copy, duplicate and delete, first check
// that no text is being edited; the arrow keys make that check in nudgeSelection, and Escape makes
// it in escape().
void AnnotationEditorWindow::addShortcuts() {
  const auto bind = [this](const QKeySequence &keys, std::function<void()> action) {
    auto *shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
  };
  for (const AnnotationTool &tool : AnnotationTools::all()) {
    bind(QKeySequence(QString(tool.key())), [this, tool] {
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
  const auto zoomAtCentre = [this](double factor) {
    canvas_->zoomBy(factor, QPointF(canvas_->width() / 2.0, canvas_->height() / 2.0));
  };
  // Ctrl+plus is typed as Ctrl+= on many layouts; a key bound twice would fire neither.
  bind(QKeySequence(Qt::CTRL | Qt::Key_Plus), [zoomAtCentre] { zoomAtCentre(1.25); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), [zoomAtCentre] { zoomAtCentre(1.25); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), [zoomAtCentre] { zoomAtCentre(1 / 1.25); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { changeFrame(&PictureFrame::turnedRight); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), [this] { changeFrame(&PictureFrame::turnedLeft); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), [this] { changeFrame(&PictureFrame::flippedHorizontally); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), [this] { changeFrame(&PictureFrame::flippedVertically); });
  // A toggle: any margin goes to 0, and none goes to 32. From 64, two presses therefore end at 32,
  // not back at 64.
  bind(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { setMargin(document_->frame().margin > 0 ? 0 : 32); });
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), [this] { setPictureShadow(!document_->frame().shadow); });
  bind(QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
    if (!canvas_->isEditingText()) {
      duplicateSelection();
    }
  });
  const std::pair<Qt::Key, QPointF> nudges[] = {
      {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
  for (const auto &nudge : nudges) {
    // Each shortcut keeps its own copy of the step. With Shift it is ten times as long: left goes
    // from (-1, 0) to (-10, 0).
    const QPointF step = nudge.second;
    bind(QKeySequence(nudge.first), [this, step] { nudgeSelection(step); });
    bind(QKeySequence(Qt::SHIFT | nudge.first), [this, step] { nudgeSelection(step * 10); });
  }
  bind(QKeySequence(Qt::CTRL | Qt::Key_BracketRight), [this] { bringSelectionForward(); });
  for (const auto key : {Qt::Key_Delete, Qt::Key_Backspace}) {
    bind(QKeySequence(key), [this] {
      if (!canvas_->isEditingText()) {
        deleteSelection();
      }
    });
  }
  bind(QKeySequence(Qt::Key_Escape), [this] { escape(); });
}

// The canvas gets the tool first, because applyStyleToCanvas asks the canvas which tool is in use.
// The choice is also stored as the last tool, which the next editor starts with.
void AnnotationEditorWindow::setTool(AnnotationTool tool) {
  canvas_->setTool(tool);
  if (QAbstractButton *button = toolButtonFor_[tool]) {
    button->setChecked(true);
  }
  styles_.setLastTool(tool);
  applyStyleToCanvas();
}

// The tool whose remembered style a mark of this kind follows.
static AnnotationTool toolOfKind(const MarkKind *kind) {
  return AnnotationTool::placing(*kind);
}

// Copies the current tool's remembered style to the canvas and to the buttons. The width index is
// translated per tool, so the setters store the index and leave the real width to this step.
void AnnotationEditorWindow::applyStyleToCanvas() {
  const AnnotationTool tool = canvas_->tool();
  const ToolStyles::Style style = styles_.styleFor(tool);
  canvas_->setStyle(style.color, ToolStyles::widthFor(tool, style.widthIndex), style.opacity, style.shadow);
  for (size_t i = 0; i < widthButtons_.size(); ++i) {
    // The checked button of an exclusive group ignores setChecked(false); it is released when
    // another is checked. Going from index 0 to 2, the first button stays checked until the third
    // one takes over, so the loop ends right in either direction.
    widthButtons_[i]->setChecked(static_cast<int>(i) == style.widthIndex);
  }
  showEffects(style.opacity, style.shadow);
}

void AnnotationEditorWindow::showEffects(double opacity, bool shadow) {
  opacityButton_->setText(tr("%1%").arg(std::lround(opacity * 100)));
  shadowButton_->setChecked(shadow);
}

// The four style setters share this pattern. With a mark selected, that mark changes as an
// undoable step, and the tool that places its kind remembers the value, even if another tool is in
// hand. With nothing selected, the tool in hand remembers it and the canvas is updated for the
// next mark.
void AnnotationEditorWindow::setOpacity(double opacity) {
  if (const std::optional<int> selected = canvas_->selection()) {
    if (const Annotation *object = document_->find(*selected)) {
      // setEffects sets both effects together, so the mark's own shadow is passed along to keep
      // it.
      document_->setEffects(*selected, opacity, object->shadow);
      styles_.setOpacity(toolOfKind(object->kind), opacity);
      showEffects(opacity, object->shadow);
      return;
    }
  }
  styles_.setOpacity(canvas_->tool(), opacity);
  applyStyleToCanvas();
}

void AnnotationEditorWindow::setShadow(bool shadow) {
  if (const std::optional<int> selected = canvas_->selection()) {
    if (const Annotation *object = document_->find(*selected)) {
      document_->setEffects(*selected, object->opacity, shadow);
      styles_.setShadow(toolOfKind(object->kind), shadow);
      showEffects(object->opacity, shadow);
      return;
    }
  }
  styles_.setShadow(canvas_->tool(), shadow);
  applyStyleToCanvas();
}

void AnnotationEditorWindow::setColor(const QColor &color) {
  if (const std::optional<int> selected = canvas_->selection()) {
    if (const Annotation *object = document_->find(*selected)) {
      // restyle sets colour and width together; passing the mark's own width leaves it as it is.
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
      // The width is worked out for the tool of the mark's kind, not the tool in hand, as the same
      // index can stand for different widths.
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

void AnnotationEditorWindow::duplicateSelection() {
  const std::optional<int> selected = canvas_->selection();
  const Annotation *object = selected ? document_->find(*selected) : nullptr;
  if (object == nullptr) {
    return;
  }
  // Shifted by 10 each way so the copy does not lie exactly over the original. add() gives it a
  // new id, and selecting that id lets the user move the copy straight away.
  const Annotation copy = object->movedBy(QPointF(10, 10));
  canvas_->select(document_->add(copy));
}

void AnnotationEditorWindow::nudgeSelection(QPointF delta) {
  if (canvas_->isEditingText()) {
    return;
  }
  if (const std::optional<int> selected = canvas_->selection()) {
    // No change is opened around this, so each key press is its own undo step.
    document_->move(*selected, delta);
  }
}

// The one path for turns, flips, margins and the picture shadow. Text being typed is finished
// first, so it is in the document before the marks are moved to the new frame. `change` gets the
// present frame and returns a whole new one; a PictureFrame member function fits as well, since
// std::function calls it on that argument.
void AnnotationEditorWindow::changeFrame(const std::function<PictureFrame(const PictureFrame &)> &change) {
  canvas_->finishTextEdit();
  document_->setFrame(change(document_->frame()));
}

void AnnotationEditorWindow::setMargin(int width) {
  changeFrame([this, width](const PictureFrame &frame) {
    PictureFrame next = frame;
    next.margin = width;
    // A margin takes the colour of the tool in hand. Without one the colour goes back to its
    // default, so a removed margin leaves no old colour in the frame.
    next.marginColor = width > 0 ? styles_.styleFor(canvas_->tool()).color : PictureFrame().marginColor;
    return next;
  });
}

void AnnotationEditorWindow::setPictureShadow(bool shadow) {
  changeFrame([shadow](const PictureFrame &frame) {
    PictureFrame next = frame;
    next.shadow = shadow;
    return next;
  });
}

// Each press undoes one layer: first the text being typed, then the selection, then the tool, and
// at last the window. The close still passes through closeEvent, so unsaved marks are asked about.
void AnnotationEditorWindow::escape() {
  if (canvas_->isEditingText()) {
    canvas_->finishTextEdit();
  } else if (canvas_->selection()) {
    canvas_->select(std::nullopt);
  } else if (!canvas_->tool().isSelect()) {
    // Only for now: the next editor starts with the tool last picked.
    const AnnotationTool remembered = styles_.lastTool();
    // setTool stores select as the last tool, so the earlier one has to be read before this call
    // and written back after it.
    setTool(AnnotationTool::select());
    styles_.setLastTool(remembered);
  } else {
    close();
  }
}

void AnnotationEditorWindow::updateTitle() {
  // Qt replaces “[*]” with its sign for unsaved changes when setWindowModified is on. The message
  // boxes reuse this title and take the placeholder out.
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

// The notice stays until the next one replaces it. Both colours come from the window's palette,
// and the label's other colours are kept.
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

// True when the picture lies directly in the temporary folder; one in a subfolder does not count.
// The paths are made absolute but links are not resolved. Without a temporary folder nothing is a
// private copy.
bool AnnotationEditorWindow::isPrivateCopy() const {
  const QString privateFolder = services_.workspace.temporaryFolder();
  return !privateFolder.isEmpty() && QFileInfo(path_).absolutePath() == QFileInfo(privateFolder).absoluteFilePath();
}

// Returns false when the user cancels the file dialog or the write fails; closeEvent relies on
// that to keep the window open.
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
  // A private copy is offered under its own name in the save folder, so the dialog does not open
  // in the temporary one.
  if (isPrivateCopy() && services_.saveFolder) {
    suggested = services_.saveFolder() + QLatin1Char('/') + QFileInfo(path_).fileName();
  }
  // A set askSavePath takes the place of the dialog; either way an empty answer means cancelled.
  QString chosen = askSavePath ? askSavePath(suggested) : defaultAskSavePath(suggested);
  if (chosen.isEmpty()) {
    return false;
  }
  // The name decides the format, so a name without an ending gets one first: “shot” becomes
  // “shot.png”, while “shot.jpg” stays and is written as JPEG.
  if (QFileInfo(chosen).suffix().isEmpty()) {
    chosen += QStringLiteral(".png");
  }
  return saveTo(chosen, PictureFile::formatOfName(chosen));
}

QString AnnotationEditorWindow::defaultAskSavePath(const QString &suggested) {
  return QFileDialog::getSaveFileName(this, tr("Save As…"), suggested,
                                      tr("PNG picture (*.png);;JPEG picture (*.jpg *.jpeg)"));
}

// The order is: encode, keep the original as pending, replace the file, then commit. Until the
// file is written, path_, format_ and entryKey_ are untouched, so a failed save leaves the window
// on its old file, still marked as changed.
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
  // What is kept is the bare picture_ with the document's state, not the flattened picture, so the
  // marks can be edited again later. With no marks and no crop, pending stays empty and the steps
  // below run on that.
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
  // After a save under another name the old file still stands with its own entry, which must stay.
  // The old entry goes when the same file was overwritten and the marks are now under another key,
  // or under none.
  if (samePicture && entryKey_ != pending.key) {
    services_.editStore.forget(entryKey_); // its picture is gone
  }
  // From here the window belongs to the file just written: the next plain save goes there.
  // markSaved comes before updateTitle, which reads the modified state.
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
  // The picture on screen is about to become the new base, so it has to match the saved file;
  // unsaved changes would otherwise be baked in without being in the file.
  if (document_->isModified()) {
    showNotice(tr("Save the picture first; then its original can be forgotten."), true);
    return;
  }
  services_.editStore.forget(entryKey_);
  entryKey_.clear();
  // The picture stays as saved: what it shows now is all there is to edit.
  picture_ = flattened();
  auto document = std::make_unique<AnnotationDocument>(picture_.size());
  auto *canvas = new AnnotationCanvas(picture_, *document, canvas_->parentWidget());
  // Read while the old canvas still exists; setTool below gives it to the new canvas together with
  // its style.
  const AnnotationTool tool = canvas_->tool();
  canvas_->parentWidget()->layout()->replaceWidget(canvas_, canvas);
  // The old canvas goes while the document it was made with is still alive; that document is
  // destroyed by the assignment to document_ below.
  delete canvas_;
  canvas_ = canvas;
  // Moving the pointer does not move the document itself, so the new canvas still refers to the
  // right object. The toolbar and shortcut handlers reach both through the members and need no new
  // connections.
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
  // The encoded PNG is preferred; if encoding fails, the raw picture is handed over, so a copy is
  // made in either case.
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
  // Set before the search starts, so a second press returns at the top and the button is disabled
  // meanwhile. The result handler clears it.
  searching_ = true;
  updateActions();
  showNotice(tr("Reading the text…"));
  // The handler also holds a bare `this`, which may be gone when the result comes. The weak
  // pointer expires with the window, so it has to be tested before any member is touched.
  const std::weak_ptr<bool> alive = alive_;
  SensitiveTextSearch::run(
      picture_, services_.vision, services_.mainQueue,
      [this, alive](const std::vector<SensitiveTextDetector::Hit> &hits) {
        if (alive.expired()) {
          return; // the window closed meanwhile
        }
        searching_ = false;
        std::vector<Annotation> boxes;
        // The words were read in the original; the marks lie on it turned and framed.
        const QTransform placed = document_->frame().transformFor(picture_.size());
        for (const SensitiveTextDetector::Hit &hit : hits) {
          // Padded and clipped in the original's pixels, then mapped. A word of 50 by 20 at the
          // top left corner grows to 54 by 24 from (-2, -2) and is clipped to 52 by 22 from (0,
          // 0).
          const QRect area = placed.mapRect(
              hit.box.adjusted(-hitPadding, -hitPadding, hitPadding, hitPadding).intersected(picture_.rect()));
          if (area.isEmpty()) {
            continue;
          }
          Annotation box;
          box.kind = &Marks::redact();
          box.color = Qt::black;
          // QRect::bottomRight names the last pixel inside, not the edge. An area of 30 by 20 at
          // (10, 10) gives (39, 29); adding one makes (40, 30), so the box covers the last row and
          // column as well.
          box.points = {QPointF(area.topLeft()), QPointF(area.bottomRight() + QPoint(1, 1))};
          boxes.push_back(box);
        }
        if (boxes.empty()) {
          showNotice(tr("No sensitive text found."));
        } else {
          // Added in one call so that a single undo takes all the boxes away.
          document_->addAll(std::move(boxes));
          showNotice(tr("%n item(s) hidden. Select a box and press Delete to show that text "
                        "again.",
                        nullptr, static_cast<int>(hits.size())));
        }
        updateActions();
      });
}

// Changes the document alone: the file keeps its marks until the next save, and clear() is a step
// that undo can take back.
void AnnotationEditorWindow::revertToOriginal() {
  canvas_->finishTextEdit();
  if (document_->objects().empty() && !document_->crop()) {
    return;
  }
  if (!(askToRevert ? askToRevert() : defaultAskToRevert())) {
    return;
  }
  document_->clear();
  showNotice(tr("Reverted to the original capture. Save to write it back, or undo to bring the marks back."));
}

bool AnnotationEditorWindow::defaultAskToRevert() {
  QMessageBox box(QMessageBox::Question, windowTitle().remove(QStringLiteral("[*]")),
                  tr("Revert “%1” to the original capture?").arg(QFileInfo(path_).fileName()), QMessageBox::Cancel,
                  this);
  box.setInformativeText(tr("Every mark and the crop are taken away. Undo brings them back."));
  box.setDefaultButton(box.addButton(tr("Revert"), QMessageBox::DestructiveRole));
  box.exec();
  // The Revert button is a custom one, so the answer is read from the role of the clicked button.
  // Cancel and Escape have another role and count as no.
  return box.buttonRole(box.clickedButton()) == QMessageBox::DestructiveRole;
}

void AnnotationEditorWindow::startDragOut() {
  const QImage flat = flattened();
  auto payload = std::make_unique<QMimeData>();
  if (const std::optional<QByteArray> png = services_.imageEncoder.png(flat)) {
    payload->setData(QStringLiteral("image/png"), *png);
  }
  payload->setImageData(flat);
  // The file is offered as well when it holds exactly what is shown. With unsaved changes it would
  // differ from the picture data, and a private copy's path is not handed out.
  if (!document_->isModified() && !isPrivateCopy()) {
    payload->setUrls({QUrl::fromLocalFile(path_)});
  }
  // The desktop runs the drag, as it does the card's: its own way on each session.
  services_.surfaces.drag(*dragButton_, std::move(payload),
                          flat.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // The release that ends a drag may not reach the button, which would then stay pressed.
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
  // Escape, or closing the box, counts as cancel, so no work is lost by dismissing the question.
  default:
    return CloseAnswer::cancel;
  }
}

void AnnotationEditorWindow::closeEvent(QCloseEvent *event) {
  // Done before the check, so text still being typed counts as an unsaved change.
  canvas_->finishTextEdit();
  if (document_->isModified()) {
    const CloseAnswer answer = askToSave ? askToSave() : defaultAskToSave();
    // The window stays open on cancel, and also when a save was asked for but failed or was
    // cancelled in its file dialog. Discard falls through and the close goes ahead.
    if (answer == CloseAnswer::cancel || (answer == CloseAnswer::save && !save())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}
