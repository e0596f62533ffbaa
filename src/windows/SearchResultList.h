// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

// The found captures as thumbnails; dragging one out hands its file to the drop target.
class SearchResultList : public QListWidget {
  Q_OBJECT

public:
  static constexpr int pathRole = Qt::UserRole;
  explicit SearchResultList(QWidget *parent = nullptr);

protected:
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
};
