// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SearchView.h"

#include "history/CaptureIndexer.h"
#include "platform/Clipboard.h"
#include "platform/MainQueue.h"
#include "platform/Workspace.h"
#include "windows/PushButton.h"
#include "windows/SearchResultList.h"
#include "windows/SearchThumbnail.h"
#include "windows/WindowStyle.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Searches the capture index as the user types and shows the hits as thumbnails with the matching
// words marked. search() parses the text into query_ and showHits() rebuilds the list, where
// decorate() gives each item its icon or asks for the picture to be loaded. Loading runs in
// loader_'s threads and comes back through the main queue to thumbnailLoaded(), which decorates
// the item again. thumbnails_ and words_ cache by path, so later searches reuse them. The index
// store can be null, which means searching is off, so each use checks for it.
QString mimeTypeOf(const QString &path) {
  const QString lower = path.toLower();
  return lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")) ? QStringLiteral("image/jpeg")
                                                                                         : QStringLiteral("image/png");
}

} // namespace

QString SearchView::progressText(int done, int total) {
  return tr("Reading captures for search: %1 of %2").arg(done).arg(total);
}

SearchView::SearchView(Services services, CaptureIndexer &indexer, QWidget *parent)
    : QWidget(parent), services_(services), indexer_(indexer), field_(new QLineEdit), status_(new QLabel),
      results_(new SearchResultList), text_(new QPlainTextEdit),
      open_(new PushButton(tr("Open"), PushButton::Style::small)),
      copy_(new PushButton(tr("Copy"), PushButton::Style::small)),
      reveal_(new PushButton(tr("Show in Folder"), PushButton::Style::small)),
      self_(std::make_shared<SearchView *>(this)) {
  setFixedSize(size);
  // The pool is the view's own, so the destructor waits for these loads alone.
  loader_.setMaxThreadCount(2);
  field_->setPlaceholderText(tr("Words in a capture, or \"a phrase\""));
  field_->setClearButtonEnabled(true);
  field_->setAccessibleName(tr("Search captures"));
  status_->setFont(WindowStyle::font(11));
  results_->setIconSize(SearchThumbnail::size);
  // Each cell is 240x180, which leaves 40 below and around the picture for the date.
  results_->setGridSize(SearchThumbnail::size + QSize(16, 40));
  text_->setReadOnly(true);
  text_->setPlaceholderText(tr("The text read in the selected capture"));
  text_->setFixedHeight(120);

  auto *actions = new QHBoxLayout;
  actions->addStretch();
  actions->addWidget(open_);
  actions->addWidget(copy_);
  actions->addWidget(reveal_);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 36, 20, 16);
  layout->setSpacing(10);
  layout->addWidget(field_);
  layout->addWidget(status_);
  layout->addWidget(results_, 1);
  layout->addWidget(text_);
  layout->addLayout(actions);

  connect(field_, &QLineEdit::textChanged, this, &SearchView::search);
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    // Enter in the field takes the first hit when none is current. With an empty list
    // openCurrent() finds no path and does nothing.
    if (results_->currentRow() < 0 && results_->count() > 0) {
      results_->setCurrentRow(0);
    }
    openCurrent();
  });
  // Enter in the list; a double click is a click already.
  connect(results_, &QListWidget::itemActivated, this, [this] {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
      openCurrent();
    }
  });
  connect(results_, &QListWidget::itemClicked, this, [this] { openCurrent(); });
  // Keeps the text and buttons in step with the current row, whether it was changed by mouse,
  // keyboard or setCurrentRow().
  connect(results_, &QListWidget::currentRowChanged, this, [this] { showCurrentText(); });
  connect(open_, &PushButton::clicked, this, &SearchView::openCurrent);
  connect(copy_, &PushButton::clicked, this, &SearchView::copyCurrent);
  connect(reveal_, &PushButton::clicked, this, &SearchView::revealCurrent);
  connect(&indexer_, &CaptureIndexer::progressChanged, this, &SearchView::refreshStatus);
  connect(&indexer_, &CaptureIndexer::indexed, this, [this] {
    // New text may match: the results follow, unless the user is looking at one.
    if (!query_.isEmpty() && results_->currentRow() < 0) {
      search(field_->text());
    }
  });
  // With no row current yet, this disables the three buttons.
  showCurrentText();
  refreshStatus();
}

// Drops the loads still queued and waits for the running ones, so no worker uses the main queue
// pointer after the view is gone. Callbacks already posted find self_ expired and do nothing.
SearchView::~SearchView() {
  loader_.clear();
  loader_.waitForDone();
}

void SearchView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Showing the view asks for a rescan, so captures saved in the meantime can be found. Selecting
  // the old words lets typing replace them.
  indexer_.rescan();
  field_->setFocus();
  field_->selectAll();
}

void SearchView::search(const QString &typed) {
  query_ = CaptureQuery::parse(typed);
  CaptureIndexStore *store = indexer_.store();
  // Without a store or with an empty query the list is cleared instead of searched.
  showHits(store != nullptr && !query_.isEmpty() ? store->search(query_.ftsExpression(), mostResults, false)
                                                 : std::vector<SearchHit>());
  // Comes after showHits(), because the message for no hits depends on the number of rows.
  refreshStatus();
}

void SearchView::showHits(const std::vector<SearchHit> &hits) {
  // Clearing and filling the list would otherwise emit currentRowChanged and look up texts on the
  // way. As the signal is blocked, showCurrentText() has to be called by hand at the end.
  const QSignalBlocker blocker(results_);
  results_->clear();
  for (const SearchHit &hit : hits) {
    auto *item = new QListWidgetItem(results_);
    item->setData(SearchResultList::pathRole, hit.path);
    item->setText(QLocale().toString(QDateTime::fromMSecsSinceEpoch(hit.captured), QLocale::ShortFormat));
    item->setToolTip(hit.path);
    decorate(item);
  }
  // No row is current after a search. The indexed handler relies on this: it repeats the search
  // only while no row is current.
  results_->setCurrentRow(-1);
  showCurrentText();
}

// Runs in up to two passes for an item. The first finds no entry in thumbnails_, requests the
// picture and leaves the item without an icon; the second, from thumbnailLoaded(), sets it. On a
// later search with the picture cached, one pass is enough.
void SearchView::decorate(QListWidgetItem *item) {
  const QString path = item->data(SearchResultList::pathRole).toString();
  const auto loaded = thumbnails_.constFind(path);
  if (loaded == thumbnails_.constEnd()) {
    requestThumbnail(path);
    return;
  }
  // A null image means the picture is still loading or could not be read.
  if (loaded->image.isNull()) {
    return;
  }
  // The words' places are read once the thumbnail is there, off the key press's way.
  CaptureIndexStore *store = indexer_.store();
  // The words are read from the store once per path. An empty list is kept too when there is no
  // text, so the lookup isn't repeated.
  if (!words_.contains(path) && store != nullptr) {
    const std::optional<IndexedText> text = store->textOf(path);
    words_.insert(path, text ? text->words : std::vector<RecognizedWord>());
  }
  const QImage marked = SearchThumbnail::highlighted(loaded->image, loaded->source, words_.value(path), query_);
  item->setIcon(QIcon(QPixmap::fromImage(marked)));
  // Kept for thumbnailOf(). The role is one above pathRole, so the path isn't overwritten.
  item->setData(Qt::UserRole + 1, marked);
}

void SearchView::requestThumbnail(const QString &path) {
  // The null entry stops decorate() from asking again while the load runs, for example when the
  // next key press finds the same capture. After a failed load it stays null, so the file isn't
  // tried again.
  thumbnails_.insert(path, {}); // asked once
  // The worker gets a weak pointer and copies instead of `this`, since the view may be gone when
  // the posted callback runs.
  const std::weak_ptr<SearchView *> weak = self_;
  MainQueue *mainQueue = &services_.mainQueue;
  loader_.start([weak, path, mainQueue] {
    // Works on locals only; the caches have no lock and are changed in thumbnailLoaded(), after
    // the result has been posted back.
    Loaded loaded;
    loaded.image = SearchThumbnail::load(path, &loaded.source);
    mainQueue->postFromAnyThread([weak, path, loaded] {
      if (const std::shared_ptr<SearchView *> view = weak.lock()) {
        (*view)->thumbnailLoaded(path, loaded);
      }
    });
  });
}

void SearchView::thumbnailLoaded(const QString &path, const Loaded &loaded) {
  thumbnails_.insert(path, loaded);
  // The list may have been rebuilt since the request, so the item is looked up by path. If it is
  // no longer shown, the picture stays cached for a later search. Marks follow the present query_,
  // not the one that caused the load.
  for (int row = 0; row < results_->count(); ++row) {
    QListWidgetItem *item = results_->item(row);
    if (item->data(SearchResultList::pathRole).toString() == path) {
      decorate(item);
    }
  }
}

// Null when the row doesn't exist or has no picture yet.
QImage SearchView::thumbnailOf(int row) const {
  const QListWidgetItem *item = results_->item(row);
  return item != nullptr ? item->data(Qt::UserRole + 1).value<QImage>() : QImage();
}

QStringList SearchView::shownPaths() const {
  QStringList paths;
  for (int row = 0; row < results_->count(); ++row) {
    paths << results_->item(row)->data(SearchResultList::pathRole).toString();
  }
  return paths;
}

QString SearchView::currentPath() const {
  const QListWidgetItem *item = results_->currentItem();
  return item != nullptr ? item->data(SearchResultList::pathRole).toString() : QString();
}

void SearchView::showCurrentText() {
  const QString path = currentPath();
  CaptureIndexStore *store = indexer_.store();
  // The text needs the store, but the buttons below need only a path, as they work on the file
  // itself.
  const std::optional<IndexedText> text = !path.isEmpty() && store != nullptr ? store->textOf(path) : std::nullopt;
  text_->setPlainText(text ? text->text : QString());
  for (PushButton *button : {open_, copy_, reveal_}) {
    button->setEnabled(!path.isEmpty());
  }
}

// The first case that holds wins: search switched off, then indexing progress, then no hits.
// Progress comes before "no capture" because a capture not yet read may still match. Otherwise the
// line is cleared.
void SearchView::refreshStatus() {
  const CaptureIndexer::Progress progress = indexer_.progress();
  QString status;
  if (indexer_.store() == nullptr) {
    status = tr("Finding captures by their text is off (Settings, General).");
  } else if (progress.total > 0) {
    status = progressText(progress.done, progress.total);
  } else if (!query_.isEmpty() && results_->count() == 0) {
    status = tr("No capture holds these words.");
  }
  status_->setText(status);
}

void SearchView::openCurrent() {
  const QString path = currentPath();
  if (!path.isEmpty()) {
    services_.workspace.open(QUrl::fromLocalFile(path));
  }
}

void SearchView::copyCurrent() {
  const QString path = currentPath();
  QFile file(path);
  // With no current row or an unreadable file, the clipboard is left as it is.
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    return;
  }
  // Passes on the file's bytes without decoding them. The type comes from the extension in any
  // case, so "A.JPG" is image/jpeg, and names without a JPEG extension count as image/png.
  services_.clipboard.writeEncodedImage(mimeTypeOf(path), file.readAll());
}

void SearchView::revealCurrent() {
  const QString path = currentPath();
  if (!path.isEmpty()) {
    services_.workspace.revealInFileManager(path);
  }
}
