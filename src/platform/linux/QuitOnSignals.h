// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop cleanly on SIGTERM and SIGINT.
class QuitOnSignals : public QObject {
  Q_OBJECT

public:
  explicit QuitOnSignals(QObject *parent = nullptr);

private:
  static void onSignal(int signal);
  QSocketNotifier *notifier_ = nullptr;
};
