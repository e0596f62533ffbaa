// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windows/StyledWindow.h"
#include "windows/WindowServices.h"

#include <QObject>
#include <QPointer>

class Settings;

// Opens the welcome window on the first launch. "Get Started" closes it and forgets
// it; its close control only closes it.
class WelcomeWindowController : public QObject {
  Q_OBJECT

public:
  static QString windowTitle() { return tr("Welcome to Vistel"); }

  WelcomeWindowController(WindowServices services, Settings &settings);
  ~WelcomeWindowController() override;
  WelcomeWindowController(const WelcomeWindowController &) = delete;
  WelcomeWindowController &operator=(const WelcomeWindowController &) = delete;

  // Builds a new window and brings it to the front; an earlier one stays as it is.
  void show();
  StyledWindow *window() const { return window_; }

private:
  WindowServices services_;
  Settings &settings_;
  QPointer<StyledWindow> window_;
};
