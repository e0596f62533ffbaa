// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SearchResultList.h"

#include <QMimeData>
#include <QUrl>

// Shows items as a fixed grid of icons that can be dragged out as file URLs but not rearranged or
// dropped onto. The file path is read from each item's pathRole data, which whoever fills the list
// must set.
SearchResultList::SearchResultList(QWidget *parent) : QListWidget(parent) {
  setViewMode(QListView::IconMode);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setSpacing(6);
  setWordWrap(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Must follow setMovement(), because Static movement switches dragging off.
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
}

QStringList SearchResultList::mimeTypes() const {
  return {QStringLiteral("text/uri-list")};
}

QMimeData *SearchResultList::mimeData(const QList<QListWidgetItem *> &items) const {
  QList<QUrl> urls;
  for (const QListWidgetItem *item : items) {
    urls << QUrl::fromLocalFile(item->data(pathRole).toString());
  }
  // The caller takes ownership.
  auto *dragged = new QMimeData;
  dragged->setUrls(urls);
  return dragged;
}
