// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLayout>
#include <vector>

// A vertical stack with a fixed spacing between visible children, where a child may
// give extra (also negative) padding below itself. Children fill the width unless
// their horizontal size policy is fixed or maximum; those are placed by the
// stack's alignment. Expanding spacers share the height left over; content taller
// than the stack overflows evenly at both ends.
class VStack : public QLayout {
public:
  enum class Alignment { leading, center };

  explicit VStack(int spacing, QWidget *parent = nullptr, Alignment alignment = Alignment::center);
  ~VStack() override;
  VStack(const VStack &) = delete;
  VStack &operator=(const VStack &) = delete;

  // Adds a widget with `bottomPadding` added to the gap that follows it.
  void add(QWidget *widget, int bottomPadding = 0);
  // A flexible space of at least `minimum`.
  void addFlexibleSpace(int minimum = 0);

  void addItem(QLayoutItem *item) override;
  int count() const override;
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  void setGeometry(const QRect &rect) override;

private:
  struct Entry {
    QLayoutItem *item;
    int bottomPadding;
  };
  bool fillsWidth(const QLayoutItem &item) const;
  int itemHeight(const QLayoutItem &item, int width) const;
  // Total height for a content width; `minimum` uses minimum heights.
  int contentHeight(int width, bool minimum) const;

  std::vector<Entry> entries_;
  int spacing_;
  Alignment alignment_;
};
