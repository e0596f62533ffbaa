// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windows/TextView.h"

// An upper-case caption above a card; it sits 6 points closer to what follows.
class SectionLabel : public TextView {
  Q_OBJECT

public:
  static constexpr int bottomPadding = -6;

  explicit SectionLabel(const QString &text, QWidget *parent = nullptr);
};
