// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QWidget>

// A row of segments of which exactly one is selected.
class SegmentedPicker : public QWidget {
  Q_OBJECT

public:
  static constexpr int height = 24;

  explicit SegmentedPicker(const QStringList &segments, QWidget *parent = nullptr);
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  const QStringList &segments() const { return segments_; }
  QRect segmentRect(int index) const;

  QSize sizeHint() const override;

Q_SIGNALS:
  void selectedIndexChanged(int index);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  QStringList segments_;
  int selected_ = 0;
};
