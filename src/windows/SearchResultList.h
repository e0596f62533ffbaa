// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

// The found captures as thumbnails in columns that share the whole width; dragging one out
// hands its file to the drop target.
class SearchResultList : public QListWidget {
  Q_OBJECT

public:
  static constexpr int pathRole = Qt::UserRole;

  struct Layout {
    int columns = 1;
    QSize grid; // one result's cell
    QSize icon; // its thumbnail
    bool operator==(const Layout &) const = default;
  };
  // As many columns as thumbnails of about SearchThumbnail::size fit in `width`, each cell as
  // wide as they share, the thumbnail scaled to its cell.
  static Layout layoutFor(int width);

  explicit SearchResultList(QWidget *parent = nullptr);
  Layout currentLayout() const { return layout_; }
  // Adds a result whose place does not wait for its thumbnail: every result takes its cell.
  QListWidgetItem *addResult();

protected:
  void resizeEvent(QResizeEvent *event) override;
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;

private:
  void applyLayout();

  Layout layout_;
};
