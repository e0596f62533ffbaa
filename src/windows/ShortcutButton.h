// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windows/ShortcutRowPlan.h"

#include <QAbstractButton>

class KeyCaps;

// The plain button of a shortcut row: key caps, "Press keys…" while recording, or
// "Not set".
class ShortcutButton : public QAbstractButton {
  Q_OBJECT

public:
  static constexpr int capsuleHeight = 24;
  static constexpr int capsulePadding = 10;

  explicit ShortcutButton(LogoKeyName logoKey, QWidget *parent = nullptr);
  void showLabel(ShortcutRowPlan::Label label, const std::optional<KeyCombo> &combo);
  ShortcutRowPlan::Label label() const { return label_; }
  // The caps shown in the key-caps state; hidden otherwise.
  KeyCaps &keyCaps() { return *caps_; }
  QString capsuleText() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  // Recording, whether or not a key was refused.
  bool isRecording() const;

  ShortcutRowPlan::Label label_ = ShortcutRowPlan::Label::notSet;
  LogoKeyName logoKey_;
  KeyCaps *caps_;
};
