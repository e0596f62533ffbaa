// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/AppHeader.h"

#include "windows/AppIcon.h"
#include "windows/TextView.h"
#include "windows/VStack.h"

#include <QHBoxLayout>

// Places the icon and a column with the title above the subtitle in one horizontal row. The
// stretch at the end takes the spare width, which keeps both at the left, and the fixed vertical
// policy stops the header from growing taller.
AppHeader::AppHeader(const QString &title, const QString &subtitle, int iconSize, QWidget *parent)
    : QWidget(parent), title_(new TextView(title, WindowStyle::roundedFont(22, QFont::Bold))),
      subtitle_(new TextView(subtitle, WindowStyle::font(12), WindowStyle::Tone::secondary)) {
  // The row layout occupies this widget, so the text column needs a widget of its own.
  auto *texts = new QWidget(this);
  auto *column = new VStack(2, texts, VStack::Alignment::leading);
  column->add(title_);
  column->add(subtitle_);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  row->addWidget(new AppIcon(iconSize, this), 0, Qt::AlignVCenter);
  row->addWidget(texts, 0, Qt::AlignVCenter);
  row->addStretch(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
