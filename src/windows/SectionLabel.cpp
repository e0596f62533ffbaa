// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SectionLabel.h"

namespace {
// Turns a caption into upper-case, slightly spaced, secondary-toned text with a left margin of 6,
// and leaves the rest to TextView.
QFont labelFont() {
  QFont font = WindowStyle::font(11, QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  return font;
}
} // namespace

SectionLabel::SectionLabel(const QString &text, QWidget *parent)
    : TextView(text.toUpper(), labelFont(), WindowStyle::Tone::secondary, parent) {
  setContentsMargins(6, 0, 0, 0);
}
