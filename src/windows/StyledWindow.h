// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

struct WindowServices;

// A fixed-size window whose content fills it, on the window background, movable by
// dragging any empty part of it. Closing only hides it.
class StyledWindow : public QWidget {
  Q_OBJECT

public:
  StyledWindow(const QString &title, QSize size, QWidget *content);
  QWidget &content() { return *content_; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  QWidget *content_;
};

// Builds a styled window of the given content size around `content`, centred on the
// screen under the pointer; it is not shown yet.
StyledWindow *makeStyledWindow(const WindowServices &services, const QString &title, QSize size, QWidget *content);
