// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/QuitOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A signal handler gets no object to work on, so the pair is at file scope: onSignal writes to the
// first end, the event loop reads from the second.
int signalPipe[2] = {-1, -1};
} // namespace

QuitOnSignals::QuitOnSignals(QObject *parent) : QObject(parent) {
  // Without the pair no handler is installed, and both signals keep the effect they had.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
    return;
  }
  notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [] {
    char signalNumber = 0;
    // This runs in the event loop, outside the signal handler, where calling into Qt is allowed.
    if (::read(signalPipe[1], &signalNumber, 1) > 0) {
      QCoreApplication::quit();
    }
  });
  // The handlers come last because onSignal needs the open pair as soon as a signal can arrive.
  struct sigaction action {};
  action.sa_handler = &QuitOnSignals::onSignal;
  sigemptyset(&action.sa_mask);
  // System calls that a signal interrupts are resumed where the system supports it, instead of
  // failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// Only async-signal-safe work here: one byte to the event loop.
void QuitOnSignals::onSignal(int signal) {
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}
