#pragma once

#include "windows/StyledWindow.h"

#include <QCoreApplication>
#include <QPointer>

struct Desktop;
class Settings;
class SettingsView;

// Owns the one settings window: made on the first show(), hidden when closed, and
// brought back by later calls.
class SettingsWindowController {
  Q_DECLARE_TR_FUNCTIONS(SettingsWindowController)

public:
  static QString windowTitle() { return tr("Vistel Settings"); }

  SettingsWindowController(Desktop &desktop, Settings &settings);
  ~SettingsWindowController();
  SettingsWindowController(const SettingsWindowController &) = delete;
  SettingsWindowController &operator=(const SettingsWindowController &) = delete;

  void show();
  StyledWindow *window() const { return window_; }
  SettingsView *view() const { return view_; }

private:
  Desktop &desktop_;
  Settings &settings_;
  QPointer<StyledWindow> window_;
  SettingsView *view_ = nullptr;
};
