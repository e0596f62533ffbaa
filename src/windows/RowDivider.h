// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// A hairline between two rows of a card, starting under the row titles.
class RowDivider : public QWidget {
  Q_OBJECT

public:
  static constexpr int leadingPadding = 40;

  explicit RowDivider(QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
};
