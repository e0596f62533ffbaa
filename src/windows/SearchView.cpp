// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SearchView.h"

#include "history/CaptureIndexer.h"
#include "platform/CaptureFiles.h"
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
#include <algorithm>

namespace {

// Searches the indexed captures as the user types and shows the hits as thumbnails, with the
// selected one's text and actions. search() runs the query on searcher_, and the answer returns
// through the main queue to showFound(), which fills the list. decorate() asks loader_ for
// pictures not yet cached, and thumbnailLoaded() puts them in place. The jobs touch neither
// widgets nor caches: they hold a weak pointer to self_, so an answer that comes after the view is
// gone is dropped. searches_ numbers the searches, so an outdated answer is dropped too.
QString mimeTypeOf(const QString &path) {
  const QString lower = path.toLower();
  return lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")) ? QStringLiteral("image/jpeg")
                                                                                         : QStringLiteral("image/png");
}

} // namespace

QString SearchView::progressText(int done, int total) {
  return tr("Reading captures for search: %1 of %2").arg(done).arg(total);
}

QString SearchView::countText(int total, int shown) {
  if (total == 0) {
    return tr("No capture holds these words.");
  }
  if (shown < total) {
    // The total is given as tr()'s count for %n, which lets a translation choose the plural form,
    // while %1 is filled in afterwards.
    return tr("%n captures match; the newest %1 are shown.", nullptr, total).arg(shown);
  }
  return tr("%n captures match.", nullptr, total);
}

SearchView::SearchView(Services services, CaptureIndexer &indexer, QWidget *parent)
    : QWidget(parent), services_(services), indexer_(indexer), field_(new QLineEdit), status_(new QLabel),
      results_(new SearchResultList), text_(new QPlainTextEdit),
      open_(new PushButton(tr("Open"), PushButton::Style::small)),
      annotate_(new PushButton(tr("Annotate"), PushButton::Style::small)),
      copy_(new PushButton(tr("Copy"), PushButton::Style::small)),
      reveal_(new PushButton(tr("Show in Folder"), PushButton::Style::small)),
      self_(std::make_shared<SearchView *>(this)) {
  setFixedSize(size);
  loader_.setMaxThreadCount(2);
  // With one thread the searches run one after another, and those still waiting can be dropped
  // when newer words arrive.
  searcher_.setMaxThreadCount(1);
  field_->setPlaceholderText(tr("Words in a capture, or \"a phrase\""));
  field_->setClearButtonEnabled(true);
  field_->setAccessibleName(tr("Search captures"));
  status_->setFont(WindowStyle::font(11));
  text_->setReadOnly(true);
  text_->setPlaceholderText(tr("The text read in the selected capture"));
  text_->setFixedHeight(120);

  auto *actions = new QHBoxLayout;
  actions->addStretch();
  actions->addWidget(open_);
  actions->addWidget(annotate_);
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
    // Enter in the field opens the selected result, or the first one when none is selected. With
    // an empty list openCurrent() finds no path and does nothing.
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
  connect(results_, &QListWidget::currentRowChanged, this, [this] { showCurrentText(); });
  connect(open_, &PushButton::clicked, this, &SearchView::openCurrent);
  connect(annotate_, &PushButton::clicked, this, &SearchView::annotateCurrent);
  connect(copy_, &PushButton::clicked, this, &SearchView::copyCurrent);
  connect(reveal_, &PushButton::clicked, this, &SearchView::revealCurrent);
  connect(&indexer_, &CaptureIndexer::progressChanged, this, &SearchView::refreshStatus);
  connect(&indexer_, &CaptureIndexer::indexed, this, [this] {
    // New text may match: the results follow, unless the user is looking at one.
    if (!query_.isEmpty() && results_->currentRow() < 0) {
      search(field_->text());
    }
  });
  showCurrentText();
  refreshStatus();
}

// Queued jobs are dropped first, so that only the running ones are waited for. They use raw
// pointers to the database, the files and the main queue, so they must not outlive the view.
// Answers already posted find self_ gone and do nothing.
SearchView::~SearchView() {
  loader_.clear();
  searcher_.clear();
  loader_.waitForDone();
  searcher_.waitForDone();
}

void SearchView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  indexer_.rescan();
  field_->setFocus();
  // Selecting the old words lets the next typing replace them.
  field_->selectAll();
}

void SearchView::keyPressEvent(QKeyEvent *event) {
  // The field, the list and the text leave Escape to the view.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    window()->close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SearchView::search(const QString &typed) {
  query_ = CaptureQuery::parse(typed);
  // Counted before the early return, so that clearing the field also outdates a search still under
  // way, whose results would otherwise fill the emptied list.
  const int number = ++searches_;
  if (query_.isEmpty() || !indexer_.isOn()) {
    showFound({});
    // showFound() has just set an outcome from the empty result, so the reset has to come after
    // it. Without an outcome the status shows no count, since no search was made.
    outcome_.reset();
    refreshStatus();
    return;
  }
  // The job gets copies and pointers to the services in place of `this`, so it never reads the
  // view's members from its own thread.
  const std::weak_ptr<SearchView *> weak = self_;
  MainQueue *mainQueue = &services_.mainQueue;
  CaptureIndexDatabase *database = &indexer_.database();
  CaptureFiles *files = &services_.files;
  const QString expression = query_.ftsExpression();
  // Only the newest words typed are looked for.
  searcher_.clear();
  // A search already running is not stopped by clear(). It finishes, and its answer is dropped
  // because its number is no longer the current one.
  searcher_.start([weak, number, mainQueue, database, files, expression] {
    Found found;
    // A connection per search: one opened earlier might read a file since set aside.
    QString problem;
    const std::unique_ptr<CaptureIndexStore> reader = database->openForReading(&problem);
    if (!reader) {
      found.results.outcome = SearchResults::Outcome::failed;
      found.results.problem = problem;
    } else {
      found.results = reader->search(expression, mostResults, false);
      // A capture deleted since it was read is not offered; the indexer forgets it.
      std::vector<SearchHit> &hits = found.results.hits;
      const auto gone =
          std::remove_if(hits.begin(), hits.end(), [files](const SearchHit &hit) { return !files->stamp(hit.path); });
      // The total also counts matches beyond the limit, so only the missing files found here are
      // taken off: 250 matches with 100 fetched and 3 of those gone leave a total of 247 and 97
      // shown. This must come before erase(), which changes the vector's end.
      found.results.total -= static_cast<int>(hits.end() - gone);
      hits.erase(gone, hits.end());
      for (const SearchHit &hit : hits) {
        // A hit without stored text stays in the list; it only has no words to mark and no text to
        // show.
        if (std::optional<IndexedText> text = reader->textOf(hit.path)) {
          found.texts.insert(hit.path, *text);
        }
      }
    }
    mainQueue->postFromAnyThread([weak, number, found = std::move(found)] {
      if (const std::shared_ptr<SearchView *> view = weak.lock(); view && (*view)->searches_ == number) {
        (*view)->showFound(found);
      }
    });
  });
}

void SearchView::showFound(const Found &found) {
  outcome_ = found.results.outcome;
  searchProblem_ = found.results.problem;
  total_ = found.results.total;
  if (outcome_ == SearchResults::Outcome::damaged) {
    indexer_.damageFound();
  }
  // Filled before the rows are made, because decorate() takes the words to mark from texts_. Texts
  // from earlier searches stay, and a newer text for the same path replaces the old one.
  for (auto text = found.texts.constBegin(); text != found.texts.constEnd(); ++text) {
    texts_.insert(text.key(), text.value());
  }
  {
    // Clearing and refilling the list could emit currentRowChanged with the rows half built. The
    // signals are held back, and showCurrentText() runs once after the block.
    const QSignalBlocker blocker(results_);
    results_->clear();
    for (const SearchHit &hit : found.results.hits) {
      QListWidgetItem *item = results_->addResult();
      item->setData(SearchResultList::pathRole, hit.path);
      item->setText(QLocale().toString(QDateTime::fromMSecsSinceEpoch(hit.captured), QLocale::ShortFormat));
      item->setToolTip(hit.path);
      decorate(item);
    }
    // With no row selected, newly indexed captures may refresh the results until the user picks
    // one.
    results_->setCurrentRow(-1);
  }
  showCurrentText();
  refreshStatus();
}

// A path is in one of three states: not in the cache, so its picture is requested; cached with a
// null image, because it is still loading or could not be read; or loaded. The cache keeps the
// unmarked picture, since the marks depend on the query and are painted anew for each search.
void SearchView::decorate(QListWidgetItem *item) {
  const QString path = item->data(SearchResultList::pathRole).toString();
  const auto loaded = thumbnails_.constFind(path);
  if (loaded == thumbnails_.constEnd()) {
    requestThumbnail(path);
    return;
  }
  if (loaded->image.isNull()) {
    return;
  }
  const QImage marked = SearchThumbnail::highlighted(loaded->image, loaded->source, texts_.value(path).words, query_);
  item->setIcon(QIcon(QPixmap::fromImage(marked)));
  // Kept in the role after pathRole, where thumbnailOf() reads it back.
  item->setData(Qt::UserRole + 1, marked);
}
void SearchView::requestThumbnail(const QString &path) {
  // The empty entry goes in before the job starts, so further calls of decorate() for this path do
  // not start another. A picture that cannot be read leaves a null image and is not requested
  // again.
  thumbnails_.insert(path, {}); // asked once
  const std::weak_ptr<SearchView *> weak = self_;
  MainQueue *mainQueue = &services_.mainQueue;
  loader_.start([weak, path, mainQueue] {
    Loaded loaded;
    loaded.image = SearchThumbnail::load(path, &loaded.source);
    mainQueue->postFromAnyThread([weak, path, loaded] {
      // No search number is checked here: the picture does not depend on the query and is worth
      // caching even if the results have changed.
      if (const std::shared_ptr<SearchView *> view = weak.lock()) {
        (*view)->thumbnailLoaded(path, loaded);
      }
    });
  });
}

void SearchView::thumbnailLoaded(const QString &path, const Loaded &loaded) {
  thumbnails_.insert(path, loaded);
  // Rows are found by path because the list may have been refilled since the request, which
  // deletes the items it held then.
  for (int row = 0; row < results_->count(); ++row) {
    QListWidgetItem *item = results_->item(row);
    if (item->data(SearchResultList::pathRole).toString() == path) {
      decorate(item);
    }
  }
}

QImage SearchView::thumbnailOf(int row) const {
  const QListWidgetItem *item = results_->item(row);
  // A row whose picture has not arrived has nothing under this role, and value() then gives a null
  // image, as for a row that does not exist.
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
  // A path without a cached text gives an empty string, so the placeholder shows.
  text_->setPlainText(path.isEmpty() ? QString() : texts_.value(path).text);
  for (PushButton *button : {open_, annotate_, copy_, reveal_}) {
    button->setEnabled(!path.isEmpty());
  }
}

// The first state that applies wins: indexing switched off, then a search that went wrong, then
// the count together with the indexer's progress. Before any search outcome_ is empty and equals
// none of the outcomes, so the last branch is taken.
void SearchView::refreshStatus() {
  QString status;
  if (!indexer_.isOn()) {
    status = tr("Finding captures by their text is off (Settings, General).");
  } else if (outcome_ == SearchResults::Outcome::busy) {
    status = tr("Another program holds the index locked. Try again in a moment.");
  } else if (outcome_ == SearchResults::Outcome::damaged) {
    status = tr("The index is damaged. Vistel repairs it; search again in a moment.");
  } else if (outcome_ == SearchResults::Outcome::failed) {
    status = tr("The index cannot be searched: %1").arg(searchProblem_);
  } else {
    QStringList parts;
    if (!query_.isEmpty() && outcome_) {
      parts << countText(total_, results_->count());
    }
    const CaptureIndexer::Progress progress = indexer_.progress();
    // A write problem takes the place of the progress, while the count of matches still stands
    // before either.
    if (!indexer_.problem().isEmpty()) {
      parts << tr("The index cannot be written now: %1. Vistel tries again.").arg(indexer_.problem());
    } else if (progress.total > 0) {
      parts << progressText(progress.done, progress.total);
    }
    status = parts.join(QStringLiteral("  ·  "));
  }
  status_->setText(status);
}

void SearchView::openCurrent() {
  const QString path = currentPath();
  if (!path.isEmpty()) {
    services_.workspace.open(QUrl::fromLocalFile(path));
  }
}

void SearchView::annotateCurrent() {
  const QString path = currentPath();
  // onAnnotate may be left unset, and the button then does nothing.
  if (!path.isEmpty() && onAnnotate) {
    onAnnotate(path);
  }
}

void SearchView::copyCurrent() {
  const QString path = currentPath();
  QFile file(path);
  // When nothing is selected or the file cannot be opened, the clipboard is left as it was.
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    return;
  }
  // The file's bytes are handed over as read, without decoding, so the type has to come from the
  // file name: .jpg and .jpeg in any case mean JPEG, any other ending PNG.
  services_.clipboard.writeEncodedImage(mimeTypeOf(path), file.readAll());
}

void SearchView::revealCurrent() {
  const QString path = currentPath();
  if (!path.isEmpty()) {
    services_.workspace.revealInFileManager(path);
  }
}
