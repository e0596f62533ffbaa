// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"
#include "XSession.h"

#include <functional>
#include <string>

// Whether the running vistel of `session` answers on its private socket. It answers
// only once its start-up has finished (the shortcuts registered), so waiting for this
// never races with the registration the way probing the keys themselves would.
bool vistelAnswers(const XSession &session);
// Waits for that, up to `timeout`.
bool waitForVistel(const XSession &session, std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The answer of a command for the running `instance` (`vistel area` and the like), asked
// again while it says 3: it does until the instance listens. The last answer once the
// instance has ended or a minute has passed.
CommandResult onceListening(ChildProcess &instance, const std::function<CommandResult()> &command);
