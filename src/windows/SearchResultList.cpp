// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SearchResultList.h"

#include "windows/SearchThumbnail.h"

#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <algorithm>

namespace {
// Around a thumbnail: its margin, and below it the line with the capture's date.
constexpr int margin = 16;
constexpr int captionHeight = 40;
} // namespace

// Works out the columns first and then shares the width among them. A width of 600 with an ideal
// cell of 224 + 16 = 240 gives (600 + 120) / 240 = 3 columns, cells 200 wide, icons of 184 by 115
// and a grid of 200 by 155.
SearchResultList::Layout SearchResultList::layoutFor(int width) {
  const int ideal = SearchThumbnail::size.width() + margin;
  Layout layout;
  // Adding half a cell rounds to the nearest count and not down, so cells may come out a little
  // narrower than ideal.
  layout.columns = std::max(1, (width + ideal / 2) / ideal);
  // The lower bound keeps the icon at least one pixel wide.
  const int cell = std::max(margin + 1, width / layout.columns);
  layout.icon = QSize(cell - margin, (cell - margin) * SearchThumbnail::size.height() / SearchThumbnail::size.width());
  layout.grid = QSize(cell, layout.icon.height() + captionHeight);
  return layout;
}

SearchResultList::SearchResultList(QWidget *parent) : QListWidget(parent) {
  setViewMode(QListView::IconMode);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setWordWrap(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Must follow setMovement(), because Static movement switches dragging off in QListView.
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  applyLayout();
}

QListWidgetItem *SearchResultList::addResult() {
  auto *item = new QListWidgetItem(this);
  item->setSizeHint(layout_.grid);
  return item;
}

void SearchResultList::resizeEvent(QResizeEvent *event) {
  applyLayout();
  QListWidget::resizeEvent(event);
}

void SearchResultList::applyLayout() {
  // The scroll bar's room is kept whether it shows or not, so the columns never jump.
  const int width = contentsRect().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) - 1;
  const Layout layout = layoutFor(std::max(1, width));
  // Most small steps of a resize may leave the cells as they are, and then the items need no new
  // layout. The first call gets past this test because the default sizes are invalid.
  if (layout == layout_) {
    return;
  }
  layout_ = layout;
  setIconSize(layout.icon);
  setGridSize(layout.grid);
  for (int row = 0; row < count(); ++row) {
    item(row)->setSizeHint(layout.grid);
  }
}

QStringList SearchResultList::mimeTypes() const {
  return {QStringLiteral("text/uri-list")};
}

QMimeData *SearchResultList::mimeData(const QList<QListWidgetItem *> &items) const {
  QList<QUrl> urls;
  for (const QListWidgetItem *item : items) {
    urls << QUrl::fromLocalFile(item->data(pathRole).toString());
  }
  auto *dragged = new QMimeData;
  dragged->setUrls(urls);
  return dragged;
}
