// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <functional>

// A small borderless icon button of the card: the symbol in the secondary colour
// in an exactly 22 × 22 frame that is clickable all over; `help` is its tooltip.
class ThumbButton : public QAbstractButton {
  Q_OBJECT

public:
  ThumbButton(const QString &symbol, const QString &help, std::function<void()> action, QWidget *parent = nullptr);

  const QString &symbol() const { return symbol_; }
  const QString &help() const { return help_; }
  QSize sizeHint() const override { return {22, 22}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString symbol_;
  QString help_;
  std::function<void()> action_;
};
