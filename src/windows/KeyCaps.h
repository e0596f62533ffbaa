// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/KeyCombo.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <vector>

// A shortcut as a row of key caps: one per modifier, in words, then one for the key.
class KeyCaps : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal spacing = 3;
  static constexpr qreal minimumSide = 22;
  static constexpr qreal cornerRadius = 6;

  struct Cap {
    QString text;
    QRectF frame;
  };

  KeyCaps(const KeyCombo &combo, LogoKeyName logoKey, QWidget *parent = nullptr);
  void setCombo(const KeyCombo &combo);
  const KeyCombo &combo() const { return combo_; }

  // The cap texts in order: each modifier as the desktop writes it, then the label.
  static QStringList capTexts(const KeyCombo &combo, LogoKeyName logoKey);
  QStringList capTexts() const { return capTexts(combo_, logoKey_); }
  // Padding on each side of a cap: 5 for texts of two or more characters, else 0.
  static qreal horizontalPadding(const QString &text);
  // The caps laid out from the left edge with the cap font's metrics.
  static std::vector<Cap> layout(const QStringList &texts, const QFontMetricsF &metrics);
  std::vector<Cap> caps() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  KeyCombo combo_;
  LogoKeyName logoKey_;
};
