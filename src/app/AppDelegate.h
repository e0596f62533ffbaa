// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/HotKeyAction.h"
#include "platform/MenuEntry.h"
#include "platform/RunningInstances.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <vector>

class MainQueue;
class PreferencesStore;
class StatusItem;
class Workspace;
class Settings;
class HotKeyManager;
class CaptureCoordinator;
class RecentMenu;

// The application shell: ends older instances, puts the icon and its menu in the tray,
// connects the shortcuts to the capture flows, and greets a first launch.
class AppDelegate : public QObject {
  Q_OBJECT

public:
  // What the shell opens or ends, beyond the capture flows.
  struct Hooks {
    std::function<void()> showSettings; // the settings window, to the front
    std::function<void()> showWelcome;  // the welcome window of a first launch
    std::function<void()> terminate;    // ends the application
    // Opens a picture in the editor (an empty path: the newest capture); the reply tells a failure.
    std::function<RunningInstances::Reply(const QString &path)> annotate = nullptr;
  };

  static constexpr const char *didLaunchBeforeKey = "didLaunchBefore";
  // How long a chosen menu item waits before its capture starts, so the menu is gone.
  static constexpr double menuActionDelay = 0.2;

  // What the shell needs of the desktop: the tray, the other instances, the stored
  // preferences (a first launch), the main queue and the user's folders.
  struct Services {
    MainQueue &mainQueue;
    StatusItem &statusItem;
    RunningInstances &runningInstances;
    PreferencesStore &preferences;
    Workspace &workspace;
  };

  AppDelegate(Services services, Settings &settings, HotKeyManager &hotKeys, CaptureCoordinator &coordinator,
              RecentMenu &recentMenu, Hooks hooks);

  void applicationDidFinishLaunching();
  // The user opened the running application again (`vistel --settings`).
  bool applicationShouldHandleReopen();
  // Answers a request of a later invocation.
  RunningInstances::Reply handleRequest(const RunningInstances::Request &request);

  // The status menu as it is now, rebuilt at every opening.
  std::vector<MenuEntry> menuEntries();
  MenuEntry item(HotKeyAction action);
  // Shows the action's shortcut beside the entry.
  void showKey(MenuEntry &entry, HotKeyAction action) const;

  void runAction(const QVariant &representedObject);
  void openFolder();
  void openSettings();
  void openSearch();

  // Brings the search window to the front; while none is set, the menu has no search entry.
  std::function<void()> showSearch;
  // `vistel search` met a damaged index: the indexer checks and repairs it.
  std::function<void()> repairIndex;

  // The save folder with a leading "~" made the home folder.
  static QString expandTilde(const QString &path, const QString &home);

private:
  void endOlderInstances();

  Services services_;
  Settings &settings_;
  HotKeyManager &hotKeys_;
  CaptureCoordinator &coordinator_;
  RecentMenu &recentMenu_;
  Hooks hooks_;
};
