// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SearchWindowController.h"

// Makes the search window on the first request and reuses it afterwards; the view forwards
// annotate requests to whoever set the callback here.
SearchWindowController::SearchWindowController(WindowServices windows, MainQueue &mainQueue, CaptureFiles &files,
                                               CaptureIndexer &indexer)
    : windows_(windows), mainQueue_(mainQueue), files_(files), indexer_(indexer) {}

SearchWindowController::~SearchWindowController() {
  // The QPointer is null once the window has been destroyed elsewhere, and deleting null does
  // nothing.
  delete window_.data();
}

void SearchWindowController::show() {
  if (window_.isNull()) {
    view_ = new SearchView({mainQueue_, windows_.workspace, windows_.clipboard, files_}, indexer_);
    view_->onAnnotate = [this](const QString &path) {
      // Looked up at each call, so onAnnotate may be set after the window was made.
      if (onAnnotate) {
        onAnnotate(path);
      }
    };
    window_ = makeStyledWindow(windows_, windowTitle(), SearchView::size, view_);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}
