// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

// A symbol as a widget of a fixed size, in a standard named colour or a window tone.
class SymbolView : public QWidget {
  Q_OBJECT

public:
  SymbolView(const QString &name, int size, QWidget *parent = nullptr);
  QString name() const { return name_; }
  void setName(const QString &name);
  // A standard colour name ("green"); empty for the tertiary tone.
  void setColorName(const QString &colorName);
  QString colorName() const { return colorName_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString name_;
  QString colorName_;
};
