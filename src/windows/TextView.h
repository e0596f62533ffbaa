// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windows/WindowStyle.h"

#include <QWidget>

// A line (or wrapped paragraph) of text in one of the window tones; its colour
// follows the palette it inherits.
class TextView : public QWidget {
  Q_OBJECT

public:
  enum class Mode {
    line,         // one line at its natural width
    elidedMiddle, // one line, shortened in the middle when too narrow
    wrapped,      // as many lines as the width needs
  };

  TextView(const QString &text, const QFont &font, WindowStyle::Tone tone = WindowStyle::Tone::primary,
           QWidget *parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString &text);
  void setMode(Mode mode);
  void setAlignment(Qt::Alignment alignment);
  void setTone(WindowStyle::Tone tone);
  WindowStyle::Tone tone() const { return tone_; }
  // What is painted at the current width.
  QString shownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return mode_ == Mode::wrapped; }
  int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void updatePolicy();

  QString text_;
  WindowStyle::Tone tone_;
  Mode mode_ = Mode::line;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};
