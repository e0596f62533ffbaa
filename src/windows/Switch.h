// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>

// A small switch-style toggle.
class Switch : public QAbstractButton {
  Q_OBJECT

public:
  static constexpr int trackWidth = 32;
  static constexpr int trackHeight = 18;

  explicit Switch(QWidget *parent = nullptr);
  QSize sizeHint() const override { return {trackWidth, trackHeight}; }

protected:
  void paintEvent(QPaintEvent *event) override;
};
