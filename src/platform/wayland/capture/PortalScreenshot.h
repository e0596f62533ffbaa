// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <chrono>
#include <functional>
#include <variant>

// One non-interactive request to the org.freedesktop.portal.Screenshot portal: the desktop
// may ask the user once, then writes a picture of all its outputs to a file it names.
// The file is read at once, and removed after when it is a copy in a temporary folder or was
// made for the request. The answer
// comes once, on a later turn of the event loop, within the time limit.
namespace PortalScreenshot {

struct Failure {
  bool refused = false; // the user or the desktop's stored choice said no
  QString text;
};
using Result = std::variant<QImage, Failure>;
using Completion = std::function<void(Result)>;

// Whether the desktop offers the portal (asks it for the interface's version).
bool offered(std::chrono::milliseconds timeout);

// Starts the request; `completion` runs once, on a later turn of the event loop.
void take(std::chrono::milliseconds timeout, Completion completion);

// The same request, waited for: it runs on a bus connection of its own, in a thread of its
// own, so the caller's event loop does not run (and nothing of the caller's reenters)
// until the answer or the time limit.
Result takeWaiting(std::chrono::milliseconds timeout);

// The picture in the file the portal named, read safely: a regular file of this user,
// written no earlier than `notBefore`; a copy in a temporary folder, or a picture that came
// into being at or after `notBefore` (made for the request), is removed.
Result readAnswer(const QString &uri, const QDateTime &notBefore);

} // namespace PortalScreenshot
