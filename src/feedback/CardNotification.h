// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DesktopNotifications.h"

#include <QImage>
#include <QSize>
#include <QString>

// The card and the toast as the desktop's notifications show them: the same picture,
// words and buttons as the panels, with the buttons as the notification's actions.
namespace CardNotification {
inline const QString openKey = QStringLiteral("default"); // a click on the card
inline const QString copyKey = QStringLiteral("copy");
inline const QString revealKey = QStringLiteral("reveal");
inline const QString trashKey = QStringLiteral("trash");

// The picture the notification carries: the capture scaled to fit the card's own image
// box, in pixels (never the full capture, never enlarged).
QImage thumbnail(const QImage &capture);
// The card of a capture, with its caption and the failure it must tell, if any.
DesktopNotifications::Card card(const QImage &capture, const QString &caption, const QString &notice, double seconds);
DesktopNotifications::Toast toast(const QString &text, const QString &symbol, double seconds);
} // namespace CardNotification
