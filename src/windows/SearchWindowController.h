// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windows/SearchView.h"
#include "windows/StyledWindow.h"
#include "windows/WindowServices.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>

// Owns the one search window: made on the first show(), hidden when closed, brought back
// (with the field ready for new words) by later calls.
class SearchWindowController {
  Q_DECLARE_TR_FUNCTIONS(SearchWindowController)

public:
  static QString windowTitle() { return tr("Search Captures"); }

  SearchWindowController(WindowServices windows, MainQueue &mainQueue, CaptureFiles &files, CaptureIndexer &indexer);
  ~SearchWindowController();
  SearchWindowController(const SearchWindowController &) = delete;
  SearchWindowController &operator=(const SearchWindowController &) = delete;

  void show();
  // Opens the editor on a capture found, as the card's Annotate… does.
  std::function<void(const QString &path)> onAnnotate;
  StyledWindow *window() const { return window_; }
  SearchView *view() const { return view_; }

private:
  WindowServices windows_;
  MainQueue &mainQueue_;
  CaptureFiles &files_;
  CaptureIndexer &indexer_;
  QPointer<StyledWindow> window_;
  SearchView *view_ = nullptr;
};
