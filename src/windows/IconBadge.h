// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// A white symbol on a rounded square filled with a gradient of a standard colour.
class IconBadge : public QWidget {
  Q_OBJECT

public:
  static constexpr int side = 28;
  static constexpr qreal cornerRadius = 8;

  IconBadge(const QString &symbol, const QString &colorName, QWidget *parent = nullptr);
  QString symbol() const { return symbol_; }
  QString colorName() const { return colorName_; }
  void setColorName(const QString &colorName);

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void updateShadow();

  QString symbol_;
  QString colorName_;
};
