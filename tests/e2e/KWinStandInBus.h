// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SwaySession.h"

#include <QImage>
#include <QJsonObject>
#include <string>
#include <vector>

// A private session bus for KWin's stand-ins in `session`, with the desktop they show
// written as KWin hands it out (ARGB32 premultiplied rows) to `desktop.raw`, and the
// stand-ins' templates (files of tests/e2e/standins) copied where the session's user reads
// them. Sets `address` to the bus's address.
void startKWinStandInBus(SwaySession &session, const QImage &desktop, const std::vector<std::string> &standIns,
                         std::string &address);

// The calls a stand-in logged to `logName` in the session's folder, one JSON object a line.
std::vector<QJsonObject> standInCalls(const SwaySession &session, const std::string &logName);
