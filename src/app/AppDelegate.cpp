// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/AppDelegate.h"

#include "app/MenuBarIcon.h"
#include "capture/CaptureCoordinator.h"
#include "feedback/SymbolIcons.h"
#include "history/RecentMenu.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/MainQueue.h"
#include "platform/ModifierFlags.h"
#include "platform/PreferencesStore.h"
#include "platform/StatusItem.h"
#include "platform/Workspace.h"
#include "settings/Settings.h"

#include <QStringList>
#include <QUrl>
#include <QtDebug>

namespace {

// The actions shown at the top level; the other two live under "More".
const HotKeyAction mainActions[] = {HotKeyAction::area, HotKeyAction::window, HotKeyAction::fullscreen,
                                    HotKeyAction::ocr};
// The order here is the order in the submenu, where menuEntries() adds the search entry after
// them.
const HotKeyAction moreActions[] = {HotKeyAction::repeatArea, HotKeyAction::delayed};

// The action may be null, as it is for "More", which only opens its submenu. Shortcut and submenu
// are left for the caller to fill in.
MenuEntry plainItem(const QString &title, const QString &symbol, std::function<void()> action) {
  MenuEntry entry;
  entry.title = title;
  entry.symbol = symbol;
  entry.action = std::move(action);
  return entry;
}

} // namespace

AppDelegate::AppDelegate(Services services, Settings &settings, HotKeyManager &hotKeys, CaptureCoordinator &coordinator,
                         RecentMenu &recentMenu, Hooks hooks)
    : services_(services), settings_(settings), hotKeys_(hotKeys), coordinator_(coordinator), recentMenu_(recentMenu),
      hooks_(std::move(hooks)) {}

void AppDelegate::applicationDidFinishLaunching() {
  // An older instance still running could keep hold of the shortcuts registered below, so it is
  // ended first.
  endOlderInstances();

  services_.statusItem.show(
      &MenuBarIcon::image, QString::fromLatin1(MenuBarIcon::accessibilityDescription), [this] { return menuEntries(); },
      &symbolIcon);
  // A missing tray is not fatal: the shortcuts are still registered below.
  if (!services_.statusItem.isTrayAvailable()) {
    qWarning() << "No system tray is available: Vistel runs on its shortcuts, and its icon appears once a tray "
                  "does.";
  }

  // Set before the shortcuts are registered, so the first key press already finds its handler.
  // Search opens a window and so goes past the coordinator, which performs the other actions.
  hotKeys_.onTrigger = [this](HotKeyAction action) {
    if (action == HotKeyAction::search) {
      openSearch();
      return;
    }
    coordinator_.perform(action);
  };
  // registerCombos() returns the actions whose shortcuts it could not take; the settings keep
  // them, and the warning below lists them from there.
  settings_.setFailed(hotKeys_.registerCombos(settings_.combos()));
  if (!settings_.failed().empty()) {
    QStringList names;
    for (HotKeyAction action : settings_.failed()) {
      names << action.rawValue();
    }
    qWarning().noquote() << "Shortcuts not available (held by another program):" << names.join(QStringLiteral(", "));
  }

  // The flag is set before the window opens, so it greets once even if closed at once.
  PreferencesStore &preferences = services_.preferences;
  if (!preferences.boolForKey(QString::fromLatin1(didLaunchBeforeKey))) {
    preferences.setBool(QString::fromLatin1(didLaunchBeforeKey), true);
    if (hooks_.showWelcome) {
      hooks_.showWelcome();
    }
  }
}

// The newest instance stays: each older one is asked to quit, and ended if it does not.
void AppDelegate::endOlderInstances() {
  RunningInstances &instances = services_.runningInstances;
  for (const int64_t pid : instances.otherInstances()) {
    if (!instances.terminate(pid)) {
      instances.forceTerminate(pid);
    }
  }
  // Comes after the loop, since an older instance may hold the place until it has ended. On
  // failure this instance goes on running and only lacks the requests of later invocations.
  if (!instances.serve([this](const RunningInstances::Request &request) { return handleRequest(request); })) {
    qWarning() << "Another Vistel still holds its place; this one will not answer later invocations.";
  }
}

bool AppDelegate::applicationShouldHandleReopen() {
  openSettings();
  return true;
}

// Compares the verb with each known one and answers at the first match; an empty reply stands for
// success, and {false, text} carries the problem. A verb whose callback is not set, or "annotate"
// with two or more arguments, falls through to "Unknown request".
RunningInstances::Reply AppDelegate::handleRequest(const RunningInstances::Request &request) {
  if (request.verb == QLatin1String("reopen")) {
    applicationShouldHandleReopen();
    return {};
  }
  if (request.verb == QLatin1String("search")) {
    openSearch();
    return {};
  }
  if (request.verb == QLatin1String("repair-index") && repairIndex) {
    repairIndex();
    return {};
  }
  if (request.verb == QLatin1String("perform")) {
    // value(0) gives an empty string when there is no argument, where at(0) would be out of range.
    // The size check then refuses anything but exactly one argument.
    const std::optional<HotKeyAction> action = HotKeyAction::fromRawValue(request.arguments.value(0));
    if (!action || request.arguments.size() != 1) {
      return {false, QStringLiteral("Unknown action: %1").arg(request.arguments.join(QLatin1Char(' ')))};
    }
    // Answered before the action runs: a selection may first wait for the desktop's
    // picture of the screen longer than the caller waits for this answer.
    services_.mainQueue.post([this, chosen = *action] { coordinator_.perform(chosen); });
    return {};
  }
  if (request.verb == QLatin1String("annotate") && request.arguments.size() <= 1 && hooks_.annotate) {
    // Without an argument the path is empty, which the hook takes as the newest capture.
    return hooks_.annotate(request.arguments.value(0));
  }
  return {false, QStringLiteral("Unknown request: %1").arg(request.verb)};
}

// Builds the list afresh from the current shortcuts, recent captures and showSearch, so nothing
// has to be updated when one of them changes. The entries' callbacks hold this object's pointer
// and must not outlive it.
std::vector<MenuEntry> AppDelegate::menuEntries() {
  std::vector<MenuEntry> entries;
  for (const HotKeyAction action : mainActions) {
    entries.push_back(item(action));
  }
  MenuEntry more = plainItem(tr("More"), QStringLiteral("ellipsis"), nullptr);
  more.hasSubmenu = true;
  for (const HotKeyAction action : moreActions) {
    more.submenu.push_back(item(action));
  }
  // Leaves the separator out as well, so the submenu does not end in a bare line.
  if (showSearch) {
    more.submenu.push_back(MenuEntry::separator());
    MenuEntry search = plainItem(tr("Search Captures…"), QStringLiteral("magnifyingglass"), [this] { openSearch(); });
    // Its own shortcut, once the user set one, shows as the six's do.
    showKey(search, HotKeyAction::search);
    more.submenu.push_back(std::move(search));
  }
  // Moved in only once its submenu is complete; later changes to the local would not reach the
  // menu.
  entries.push_back(std::move(more));
  entries.push_back(recentMenu_.recentMenuItem());
  entries.push_back(MenuEntry::separator());
  entries.push_back(plainItem(tr("Open Screenshots Folder"), QStringLiteral("folder"), [this] { openFolder(); }));
  MenuEntry settingsItem = plainItem(tr("Settings…"), QStringLiteral("gearshape"), [this] { openSettings(); });
  settingsItem.keyEquivalent = QStringLiteral(",");
  // Written as a Linux desktop's programs write them: Ctrl+, and Ctrl+Q.
  settingsItem.keyEquivalentModifiers = ModifierFlags::control;
  entries.push_back(std::move(settingsItem));
  entries.push_back(MenuEntry::separator());
  // The entry gets its own copy of the hook, so hooks_.terminate stays set for the next time the
  // menu is built.
  MenuEntry quit = plainItem(tr("Quit Vistel"), QString(), hooks_.terminate);
  quit.keyEquivalent = QStringLiteral("q");
  quit.keyEquivalentModifiers = ModifierFlags::control;
  entries.push_back(std::move(quit));
  return entries;
}

MenuEntry AppDelegate::item(HotKeyAction action) {
  const QString rawValue = action.rawValue();
  // The callback carries the raw value, the same one stored in representedObject, and runAction()
  // turns it back into an action.
  MenuEntry entry = plainItem(action.title(), action.symbol(), [this, rawValue] { runAction(rawValue); });
  entry.representedObject = rawValue;
  showKey(entry, action);
  return entry;
}

void AppDelegate::showKey(MenuEntry &entry, HotKeyAction action) const {
  // The key shown mirrors the global shortcut; a key without a one-character name shows none.
  if (const std::optional<KeyCombo> combo = settings_.comboFor(action)) {
    // When the key has no such name, the modifiers are left unset too, so the entry never shows
    // modifiers without a key.
    if (const std::optional<QString> key = combo->keyEquivalent()) {
      entry.keyEquivalent = *key;
      entry.keyEquivalentModifiers = combo->eventModifiers();
    }
  }
}

void AppDelegate::runAction(const QVariant &representedObject) {
  // toString() would also convert other types, a number 5 into "5" for instance, so anything but a
  // string is turned away first.
  if (representedObject.typeId() != QMetaType::QString) {
    return;
  }
  const std::optional<HotKeyAction> action = HotKeyAction::fromRawValue(representedObject.toString());
  if (!action) {
    return;
  }
  // Delayed so the closing menu does not end up in the capture. The action is copied into the
  // callback because the local is gone by the time it runs.
  services_.mainQueue.postAfter(menuActionDelay, [this, chosen = *action] { coordinator_.perform(chosen); });
}

void AppDelegate::openFolder() {
  Workspace &workspace = services_.workspace;
  // The setting may hold a leading "~", which neither the file system nor a URL would resolve.
  const QString folder = expandTilde(settings_.saveFolderPath(), workspace.homePath());
  workspace.createFolder(folder); // opened even when it could not be created
  workspace.open(QUrl::fromLocalFile(folder));
}

void AppDelegate::openSettings() {
  if (hooks_.showSettings) {
    hooks_.showSettings();
  }
}

// The common way in for the shortcut, the menu entry and the "search" request. The shortcut and
// the request can arrive while showSearch is unset, and then nothing happens.
void AppDelegate::openSearch() {
  if (showSearch) {
    showSearch();
  }
}

QString AppDelegate::expandTilde(const QString &path, const QString &home) {
  if (path == QLatin1String("~")) {
    return home;
  }
  if (path.startsWith(QLatin1String("~/"))) {
    // mid(1) drops only the tilde and keeps the slash: "~/Pictures" with home "/home/u" becomes
    // "/home/u/Pictures". A path such as "~other/x" matches neither test and is returned as it is.
    return home + path.mid(1);
  }
  return path;
}
