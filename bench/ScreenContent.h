// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>

// A screen-like picture: a gradient desktop, windows with title bars, paragraphs and
// code in several sizes, a sidebar of icons and a photo with fine noise. The same
// picture every time.
QImage renderScreenContent(QSize size);
