// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Icons for the system's symbol names ("camera.fill", "trash", …): the desktop's
// icon theme where it has a fitting icon, otherwise a small icon drawn here.

// An icon for menus and buttons; follows the widget's text colour where drawn here.
QIcon symbolIcon(const QString &name);
// The symbol in one colour, `size` points square, at `devicePixelRatio`.
QPixmap symbolPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio = 1.0);
// Whether the name is one this program draws (every symbol name it uses).
bool isKnownSymbol(const QString &name);
