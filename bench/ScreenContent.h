#pragma once

#include <QImage>
#include <QSize>

// A screen-like picture: a gradient desktop, windows with title bars, paragraphs and
// code in several sizes, a sidebar of icons and a photo with fine noise. The same
// picture every time.
QImage renderScreenContent(QSize size);
