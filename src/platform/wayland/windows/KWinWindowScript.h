// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where a KWin script hands its answer: a method of an object of this process on the
// session bus.
struct KWinCallback {
  QString service;
  QString path;
  QString interface;
  QString method;
};

// A KWin script (Plasma 5 and 6) that lists every window KWin manages, the bottom one
// first, and hands the list to the callback as JSON text after `token`: the form
// kwinWindows() reads.
QString kwinWindowScript(const KWinCallback &callback, const QString &token);
