// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/CaptureQuery.h"
#include "platform/CaptureIndexStore.h"

#include <QHash>
#include <QImage>
#include <QThreadPool>
#include <QWidget>
#include <memory>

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

// Finds captures by the words in them: a field, the captures found as thumbnails (newest
// first, the words marked), and for the one selected its whole text and the actions to open,
// copy and show it in its folder. Enter or a click opens; a thumbnail can be dragged out.
class SearchView : public QWidget {
  Q_OBJECT

public:
  struct Services {
    MainQueue &mainQueue;
    Workspace &workspace;
    Clipboard &clipboard;
  };
  static constexpr QSize size{760, 560};
  static constexpr int mostResults = 100;

  SearchView(Services services, CaptureIndexer &indexer, QWidget *parent = nullptr);
  ~SearchView() override;

  // Runs the query typed, at once.
  void search(const QString &typed);
  QStringList shownPaths() const;
  // The marked thumbnail of a result once loaded.
  QImage thumbnailOf(int row) const;
  // Waits until the thumbnails being read are read; they show on a later turn of the main queue.
  void waitForThumbnails() { loader_.waitForDone(); }

  QLineEdit &field() { return *field_; }
  SearchResultList &results() { return *results_; }
  QPlainTextEdit &text() { return *text_; }
  QLabel &status() { return *status_; }

  void openCurrent();
  void copyCurrent();
  void revealCurrent();

  static QString progressText(int done, int total);

protected:
  void showEvent(QShowEvent *event) override;

private:
  struct Loaded {
    QImage image;
    QSize source;
  };
  void showHits(const std::vector<SearchHit> &hits);
  void requestThumbnail(const QString &path);
  void thumbnailLoaded(const QString &path, const Loaded &loaded);
  void decorate(QListWidgetItem *item);
  void showCurrentText();
  void refreshStatus();
  QString currentPath() const;

  Services services_;
  CaptureIndexer &indexer_;
  CaptureQuery query_;
  QHash<QString, Loaded> thumbnails_;
  QHash<QString, std::vector<RecognizedWord>> words_;
  QLineEdit *field_;
  QLabel *status_;
  SearchResultList *results_;
  QPlainTextEdit *text_;
  PushButton *open_;
  PushButton *copy_;
  PushButton *reveal_;
  // Lets a thumbnail loaded in the background see that the view is gone.
  std::shared_ptr<SearchView *> self_;
  // Reads thumbnails off the main thread; the view waits for it when it goes.
  QThreadPool loader_;
};
