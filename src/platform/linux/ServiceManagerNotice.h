// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tells the service manager that started the process (systemd's notify protocol: a
// datagram to $NOTIFY_SOCKET) that start-up is over. Nothing happens when none listens.
// Answers whether the notice was delivered.
bool notifyServiceManagerReady();
