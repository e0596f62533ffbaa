// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windows/StyledWindow.h"
#include "windows/WindowServices.h"

#include <QCoreApplication>
#include <QPointer>

class Settings;
class SettingsView;
class LanguageChoice;

// Owns the one settings window: made on the first show(), hidden when closed, and
// brought back by later calls.
class SettingsWindowController {
  Q_DECLARE_TR_FUNCTIONS(SettingsWindowController)

public:
  static QString windowTitle() { return tr("Vistel Settings"); }

  SettingsWindowController(WindowServices services, Settings &settings);
  ~SettingsWindowController();
  SettingsWindowController(const SettingsWindowController &) = delete;
  SettingsWindowController &operator=(const SettingsWindowController &) = delete;

  void show();
  // The languages the window lets the user choose.
  void setLanguageChoice(LanguageChoice *choice) { languageChoice_ = choice; }
  StyledWindow *window() const { return window_; }
  SettingsView *view() const { return view_; }

private:
  WindowServices services_;
  Settings &settings_;
  QPointer<StyledWindow> window_;
  SettingsView *view_ = nullptr;
  LanguageChoice *languageChoice_ = nullptr;
};
