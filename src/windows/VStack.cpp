// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/VStack.h"

#include <QSpacerItem>
#include <QWidget>
#include <algorithm>

// Stacks widgets and spacers from top to bottom within Qt's layout system. Each child is a layout
// item in entries_, which the size queries and setGeometry() walk in order. setGeometry() repeats
// the skipping and gap rules of contentHeight() and shares itemHeight() with it, so a change to
// one walk must be made in the other, or the placed children no longer match the measured height.
VStack::VStack(int spacing, QWidget *parent, Alignment alignment)
    : QLayout(parent), spacing_(spacing), alignment_(alignment) {
  setContentsMargins(0, 0, 0, 0);
}

VStack::~VStack() {
  // The call is qualified because virtual dispatch no longer reaches subclasses in a destructor.
  // Deleting an item does not delete its widget, which belongs to its parent widget.
  while (QLayoutItem *item = VStack::takeAt(0)) {
    delete item;
  }
}

void VStack::add(QWidget *widget, int bottomPadding) {
  // Gives the widget the layout's parent widget as its parent; the item created next only refers
  // to the widget.
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), bottomPadding});
  invalidate();
}

void VStack::addFlexibleSpace(int minimum) {
  entries_.push_back({new QSpacerItem(0, minimum, QSizePolicy::Minimum, QSizePolicy::Expanding), 0});
  invalidate();
}

void VStack::addItem(QLayoutItem *item) {
  entries_.push_back({item, 0});
}

int VStack::count() const {
  return static_cast<int>(entries_.size());
}

QLayoutItem *VStack::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[static_cast<size_t>(index)].item : nullptr;
}

QLayoutItem *VStack::takeAt(int index) {
  // An index out of range gives null, which is also what ends the destructor's loop. Otherwise the
  // caller takes ownership of the item.
  if (index < 0 || index >= VStack::count()) {
    return nullptr;
  }
  QLayoutItem *item = entries_[static_cast<size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  invalidate();
  return item;
}

bool VStack::fillsWidth(const QLayoutItem &item) const {
  // Spacers and nested layouts have no widget policy to consult, so they take the full width.
  if (item.widget() == nullptr) {
    return true;
  }
  const QSizePolicy::Policy policy = item.widget()->sizePolicy().horizontalPolicy();
  return policy != QSizePolicy::Fixed && policy != QSizePolicy::Maximum;
}

int VStack::itemHeight(const QLayoutItem &item, int width) const {
  if (item.hasHeightForWidth()) {
    // The height must be measured at the width setGeometry() will give: a fixed-width item with a
    // hint of 80 in a stack 200 wide is measured at 80.
    return item.heightForWidth(fillsWidth(item) ? width : std::min(width, item.sizeHint().width()));
  }
  return item.sizeHint().height();
}

int VStack::contentHeight(int width, bool minimum) const {
  int height = 0;
  bool first = true;
  int pendingPadding = 0;
  for (const Entry &entry : entries_) {
    // A spacer reports itself as empty, so it needs the second test to be counted. Hidden widgets
    // are skipped along with their gap and padding.
    if (entry.item->isEmpty() && entry.item->spacerItem() == nullptr) {
      continue;
    }
    // The padding of the previous counted child joins the gap only once another child follows, so
    // the last one's padding is dropped. With spacing 14, heights 20 and 30 and a padding of -6 on
    // the first, the total is 20 + 8 + 30 = 58.
    if (!first) {
      height += spacing_ + pendingPadding;
    }
    first = false;
    // Only spacers switch to their minimum size; other items count at their normal height even for
    // the minimum.
    height += minimum && entry.item->spacerItem() != nullptr ? entry.item->minimumSize().height()
                                                             : itemHeight(*entry.item, width);
    pendingPadding = entry.bottomPadding;
  }
  return height;
}

QSize VStack::sizeHint() const {
  int width = 0;
  for (const Entry &entry : entries_) {
    // Spacers count as empty here, so they do not affect the width.
    if (!entry.item->isEmpty()) {
      width = std::max(width, entry.item->sizeHint().width());
    }
  }
  const QMargins margins = contentsMargins();
  return {width + margins.left() + margins.right(), contentHeight(width, false) + margins.top() + margins.bottom()};
}

QSize VStack::minimumSize() const {
  int width = 0;
  for (const Entry &entry : entries_) {
    if (!entry.item->isEmpty()) {
      width = std::max(width, entry.item->minimumSize().width());
    }
  }
  const QMargins margins = contentsMargins();
  return {width + margins.left() + margins.right(), contentHeight(width, true) + margins.top() + margins.bottom()};
}

Qt::Orientations VStack::expandingDirections() const {
  Qt::Orientations directions;
  for (const Entry &entry : entries_) {
    directions |= entry.item->expandingDirections();
  }
  return directions;
}

bool VStack::hasHeightForWidth() const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const Entry &entry) { return !entry.item->isEmpty() && entry.item->hasHeightForWidth(); });
}

int VStack::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  // contentHeight() works without margins, so they come off the width first and go back onto the
  // height.
  return contentHeight(width - margins.left() - margins.right(), false) + margins.top() + margins.bottom();
}

void VStack::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  const QRect area = rect.marginsRemoved(contentsMargins());
  // Spacers are counted beforehand because the share of each depends on how many there are.
  int spacers = 0;
  for (const Entry &entry : entries_) {
    if (entry.item->spacerItem() != nullptr && (entry.item->expandingDirections() & Qt::Vertical)) {
      ++spacers;
    }
  }
  const int natural = contentHeight(area.width(), false);
  // Either the extra or the overflow is zero. Content of 130 in an area of 100 leaves no extra and
  // starts 15 above the top.
  const int extra = std::max(0, area.height() - natural);
  // Content taller than the room overflows evenly above and below it.
  int y = area.top() - std::max(0, natural - area.height()) / 2;
  bool first = true;
  int pendingPadding = 0;
  int spacerIndex = 0;
  for (const Entry &entry : entries_) {
    QLayoutItem &item = *entry.item;
    const bool spacer = item.spacerItem() != nullptr;
    if (item.isEmpty() && !spacer) {
      continue;
    }
    if (!first) {
      y += spacing_ + pendingPadding;
    }
    first = false;
    pendingPadding = entry.bottomPadding;
    int height = itemHeight(item, area.width());
    if (spacer && (item.expandingDirections() & Qt::Vertical) && spacers > 0) {
      // Each spacer adds its share to its own height, and the first ones take the remainder: 10
      // pixels over three spacers go out as 4, 3 and 3.
      height += extra / spacers + (spacerIndex < extra % spacers ? 1 : 0);
      ++spacerIndex;
    }
    int width = area.width();
    int x = area.left();
    // An item that does not fill the width gets its hinted width, capped at the area. Centred, a
    // width of 80 in 200 is shifted by 60; otherwise it stays at the left edge.
    if (!fillsWidth(item)) {
      width = std::min(area.width(), item.sizeHint().width());
      if (alignment_ == Alignment::center) {
        x += (area.width() - width) / 2;
      }
    }
    item.setGeometry(QRect(x, y, width, height));
    y += height;
  }
}
