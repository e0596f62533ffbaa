// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/CaptureQuery.h"
#include "platform/CaptureIndexStore.h"

#include <QHash>
#include <QImage>
#include <QThreadPool>
#include <QWidget>
#include <functional>
#include <memory>

class CaptureFiles;
class CaptureIndexer;
class Clipboard;
class MainQueue;
class Workspace;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QListWidgetItem;
class PushButton;
class SearchResultList;

// Finds captures by the words in them: a field, how many captures match, the captures found
// as thumbnails (newest first, the words marked), and for the one selected its whole text
// and the actions to open, annotate, copy and show it in its folder. Enter or a click opens;
// a thumbnail can be dragged out; Escape closes the window. The index is read off the main
// thread, through a connection of the view's own that waits only a moment for a lock.
class SearchView : public QWidget {
  Q_OBJECT

public:
  struct Services {
    MainQueue &mainQueue;
    Workspace &workspace;
    Clipboard &clipboard;
    CaptureFiles &files;
  };
  static constexpr QSize size{760, 560};
  static constexpr int mostResults = 100;

  SearchView(Services services, CaptureIndexer &indexer, QWidget *parent = nullptr);
  ~SearchView() override;

  // Runs the query typed; its results show on a later turn of the main queue.
  void search(const QString &typed);
  // Waits until the search under way has its answer (which shows on a later turn).
  void waitForSearch() { searcher_.waitForDone(); }
  QStringList shownPaths() const;
  // The marked thumbnail of a result once loaded.
  QImage thumbnailOf(int row) const;
  // Waits until the thumbnails being read are read; they show on a later turn of the main queue.
  void waitForThumbnails() { loader_.waitForDone(); }

  QLineEdit &field() { return *field_; }
  SearchResultList &results() { return *results_; }
  QPlainTextEdit &text() { return *text_; }
  QLabel &status() { return *status_; }

  // Opens the editor on a capture, as the card's Annotate… does.
  std::function<void(const QString &path)> onAnnotate;

  void openCurrent();
  void annotateCurrent();
  void copyCurrent();
  void revealCurrent();

  static QString progressText(int done, int total);
  static QString countText(int total, int shown);

protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  struct Loaded {
    QImage image;
    QSize source;
  };
  struct Found {
    SearchResults results;
    QHash<QString, IndexedText> texts;
  };
  void showFound(const Found &found);
  void requestThumbnail(const QString &path);
  void thumbnailLoaded(const QString &path, const Loaded &loaded);
  void decorate(QListWidgetItem *item);
  void showCurrentText();
  void refreshStatus();
  QString currentPath() const;

  Services services_;
  CaptureIndexer &indexer_;
  CaptureQuery query_;
  std::optional<SearchResults::Outcome> outcome_; // of the last search
  QString searchProblem_;
  int total_ = 0;
  QHash<QString, Loaded> thumbnails_;
  QHash<QString, IndexedText> texts_;
  QLineEdit *field_;
  QLabel *status_;
  SearchResultList *results_;
  QPlainTextEdit *text_;
  PushButton *open_;
  PushButton *annotate_;
  PushButton *copy_;
  PushButton *reveal_;
  // Lets an answer from the background see that the view is gone, or that a newer search
  // was asked for.
  std::shared_ptr<SearchView *> self_;
  int searches_ = 0;
  // Reads thumbnails off the main thread; the view waits for it when it goes.
  QThreadPool loader_;
  // Searches the index off the main thread, one search at a time.
  QThreadPool searcher_;
};
