// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SearchWindowController.h"

// Builds the search view and its window together on the first show() and only raises that same
// pair on later calls.
SearchWindowController::SearchWindowController(WindowServices windows, MainQueue &mainQueue, CaptureIndexer &indexer)
    : windows_(windows), mainQueue_(mainQueue), indexer_(indexer) {}

SearchWindowController::~SearchWindowController() {
  // The QPointer is null once the window has been destroyed elsewhere, and deleting null does
  // nothing.
  delete window_.data();
}

void SearchWindowController::show() {
  if (window_.isNull()) {
    view_ = new SearchView({mainQueue_, windows_.workspace, windows_.clipboard}, indexer_);
    window_ = makeStyledWindow(windows_, windowTitle(), SearchView::size, view_);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}
