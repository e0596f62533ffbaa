// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationEditors.h"
#include "annotate/EditStore.h"
#include "app/AppDelegate.h"
#include "capture/CaptureCoordinator.h"
#include "capture/CaptureDelivery.h"
#include "capture/Flash.h"
#include "capture/LanguageChoice.h"
#include "capture/ScreenGrabber.h"
#include "capture/TextDelivery.h"
#include "feedback/HUD.h"
#include "history/CaptureHistory.h"
#include "history/CaptureIndexer.h"
#include "history/RecentMenu.h"
#include "hotkeys/HotKeyManager.h"
#include "pins/Pins.h"
#include "settings/Settings.h"
#include "windows/SearchWindowController.h"
#include "windows/SettingsWindowController.h"
#include "windows/WelcomeWindowController.h"

#include <functional>

struct Desktop;
class MainQueue;

// The long-lived objects of one run, built over the desktop in the order they need
// each other.
class Application {
public:
  Application(Desktop &desktop, std::function<void()> terminate);
  Application(const Application &) = delete;
  Application &operator=(const Application &) = delete;

  // Launching has finished: the shell comes up.
  void start();

  AppDelegate &delegate() { return delegate_; }
  CaptureCoordinator &coordinator() { return coordinator_; }
  Settings &settings() { return settings_; }
  LanguageChoice &languages() { return languages_; }
  CaptureIndexer &indexer() { return indexer_; }
  SearchWindowController &searchWindow() { return searchWindow_; }

  // How long after start the index is first compared with the save folder: the tray and
  // shortcuts come first.
  static constexpr double indexStartDelay = 3;
  // How long after start the first selection's pictures and windows are made ready.
  static constexpr double selectionWarmUpDelay = 0.5;

private:
  CaptureCoordinator::Steps captureSteps();
  // Opens a picture in an editor; an empty path opens the newest capture.
  RunningInstances::Reply annotate(const QString &path);
  // Pins a picture above the windows; an empty path pins the newest capture.
  RunningInstances::Reply pin(const QString &path);
  // The newest capture's file, or nothing.
  QString newestCapture() const;
  // A picture an editor saved: the recent list and an open card show it.
  void pictureSaved(const QString &path, const QImage &picture);

  HotKeyManager hotKeys_;
  Settings settings_;
  SettingsWindowController settingsWindow_;
  WelcomeWindowController welcomeWindow_;
  HUD hud_;
  CaptureHistory history_;
  RecentMenu recentMenu_;
  ScreenGrabber grabber_;
  Flash flash_;
  CaptureDelivery delivery_;
  TextDelivery textDelivery_;
  EditStore editStore_;
  AnnotationEditors editors_;
  Pins pins_;
  CaptureCoordinator coordinator_;
  AppDelegate delegate_;
  LanguageChoice languages_;
  CaptureIndexer indexer_;
  SearchWindowController searchWindow_;
  MainQueue &mainQueue_;
};
