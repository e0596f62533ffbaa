// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/SensitiveTextDetector.h"

#include <QImage>
#include <functional>
#include <vector>

class MainQueue;
class VisionService;

// Reads a picture's words with the recognition service and finds what must be hidden, both
// off the main thread; the hits arrive on the main queue, exactly once.
namespace SensitiveTextSearch {

void run(const QImage &picture, VisionService &vision, MainQueue &mainQueue,
         std::function<void(std::vector<SensitiveTextDetector::Hit>)> done);

// Whether `gray` (Format_Grayscale8) shows a stroke across the gap between two words' boxes,
// at their height or just below (where an underscore lies): a character the reader dropped.
bool inkBetween(const QImage &gray, const QRect &left, const QRect &right);

// `box` grown, side by side, while the row or column just outside it holds ink: a reader's
// word boxes may cut off the faint edge of a letter, which must be hidden too.
QRect inkBounds(const QImage &gray, const QRect &box);

} // namespace SensitiveTextSearch
