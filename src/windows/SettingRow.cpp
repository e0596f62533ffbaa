// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SettingRow.h"

#include "windows/IconBadge.h"
#include "windows/TextView.h"
#include "windows/VStack.h"

#include <QHBoxLayout>
#include <QSpacerItem>

SettingRow::SettingRow(const QString &icon, const QString &colorName, const QString &title,
                       const std::optional<QString> &subtitle, QWidget *trailing, QWidget *parent)
    : QWidget(parent), badge_(new IconBadge(icon, colorName, this)),
      title_(new TextView(title, WindowStyle::font(13, QFont::Medium))),
      subtitle_(new TextView(subtitle.value_or(QString()), WindowStyle::font(11), WindowStyle::Tone::secondary)),
      trailing_(trailing) {
  auto *texts = new QWidget(this);
  auto *column = new VStack(1, texts, VStack::Alignment::leading);
  column->add(title_);
  column->add(subtitle_);
  subtitle_->setMode(TextView::Mode::elidedMiddle);
  subtitle_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  subtitle_->setVisible(subtitle.has_value());
  texts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, verticalPadding, 0, verticalPadding);
  row->setSpacing(spacing);
  row->addWidget(badge_, 0, Qt::AlignVCenter);
  row->addWidget(texts, 0, Qt::AlignVCenter);
  // The row's spacing and a flexible space that never shrinks below the rest of the gap (a
  // layout puts no spacing beside a spacer, and lets an expanding one shrink to nothing).
  row->addSpacerItem(new QSpacerItem(minimumGap - spacing, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
  if (trailing_ != nullptr) {
    row->addWidget(trailing_, 0, Qt::AlignVCenter);
  }
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Only nullopt hides the line; an empty string still leaves the label visible, with no text in it.
void SettingRow::setSubtitle(const std::optional<QString> &subtitle) {
  subtitle_->setText(subtitle.value_or(QString()));
  subtitle_->setVisible(subtitle.has_value());
}
