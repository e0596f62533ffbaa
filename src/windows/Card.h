// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class RowDivider;
class VStack;

// Rows on a softly filled, rounded background.
class Card : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal cornerRadius = 14;
  static constexpr int horizontalPadding = 14;

  explicit Card(QWidget *parent = nullptr);
  void add(QWidget *row);
  RowDivider *addDivider();
  VStack &content() { return *content_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  VStack *content_;
};
