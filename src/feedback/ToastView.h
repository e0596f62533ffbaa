// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "feedback/ToastPlan.h"

#include <QPainterPath>
#include <QWidget>

// The toast's content: a symbol and a short message on a translucent capsule.
class ToastView : public QWidget {
  Q_OBJECT

public:
  ToastView(const QString &text, const QString &symbol, QWidget *parent = nullptr);

  const QString &text() const { return text_; }
  const QString &symbol() const { return symbol_; }
  const ToastPlan &plan() const { return plan_; }
  QSize sizeHint() const override;
  // The capsule the toast paints (its own coordinates).
  QPainterPath shape() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString text_;
  QString symbol_;
  ToastPlan plan_;
};
