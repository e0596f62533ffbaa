// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/CardNotification.h"

#include "feedback/SymbolPainter.h"
#include "feedback/ThumbnailPlan.h"
#include "feedback/ThumbnailView.h"

#include <algorithm>
#include <cmath>

namespace CardNotification {

// Prepares what a desktop notification shows for a card or a toast, using the panels' own size
// limits and button texts. HUD passes the results on to the notification service and matches the
// action keys that come back.
QImage thumbnail(const QImage &capture) {
  const QSizeF bounds(ThumbnailPlan::maxImageWidth, ThumbnailPlan::maxImageHeight);
  // A null capture, or one that already fits both limits, is handed back as it is, so small
  // captures are not enlarged.
  if (capture.isNull() || (capture.width() <= bounds.width() && capture.height() <= bounds.height())) {
    return capture;
  }
  const QSizeF fitted = ThumbnailPlan::fitted(QSizeF(capture.size()), bounds);
  // The short side of a very long, thin capture can round to 0, and scaling to that would give a
  // null image. The proportions are already in `fitted`, so scaled() need not keep them again.
  const QSize size(std::max(1, int(std::lround(fitted.width()))), std::max(1, int(std::lround(fitted.height()))));
  return capture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

DesktopNotifications::Card card(const QImage &capture, const QString &caption, const QString &notice, double seconds) {
  DesktopNotifications::Card card;
  card.thumbnail = thumbnail(capture);
  card.summary = caption;
  card.body = notice;
  card.actions = {
      {openKey, ThumbnailView::openText()},
      {copyKey, ThumbnailView::copyText()},
      {revealKey, ThumbnailView::revealText()},
      {trashKey, ThumbnailView::trashText()},
  };
  card.seconds = seconds;
  return card;
}

DesktopNotifications::Toast toast(const QString &text, const QString &symbol, double seconds) {
  return {text, SymbolPainter::themeName(symbol), seconds};
}

} // namespace CardNotification
