// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the settings window over the real desktop and reports on stdout:
//   "button <action> X Y"   where to click the action's shortcut button (root pixels),
//                           once the window is on screen
//   "recording <action>" / "idle"   when a recording starts or ends
//   "trigger <action>"      once per global shortcut press that reached an action
#include "app/DesktopServices.h"
#include "app/Translations.h"
#include "desktop/DesktopSession.h"
#include "desktop/LinuxDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/Desktop.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/x11/X11SessionAdapters.h"
#include "settings/Settings.h"
#include "windows/SettingsView.h"
#include "windows/SettingsWindowController.h"
#include "windows/ShortcutButton.h"
#include "windows/ShortcutRow.h"
#include "windows/ShortcutsTab.h"
#include "windows/StyledWindow.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

void say(const QString &line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const Translations translations;
  QApplication::setQuitOnLastWindowClosed(false);
  QuitOnSignals quitOnSignals;

  X11SessionAdapters x11Session;
  const auto desktop = makeLinuxDesktop(x11Session, DesktopSession{});
  HotKeyManager hotKeys(*desktop->hotKeys);
  Settings settings(*desktop->preferences, *desktop->loginItem, hotKeys, *desktop->eventMonitor, *desktop->sound);
  hotKeys.onTrigger = [](HotKeyAction action) { say(QStringLiteral("trigger ") + action.rawValue()); };
  settings.setFailed(hotKeys.registerCombos(settings.combos()));

  std::optional<HotKeyAction> recording;
  QObject::connect(&settings, &Settings::changed, [&] {
    if (settings.recordingAction() == recording) {
      return;
    }
    recording = settings.recordingAction();
    say(recording ? QStringLiteral("recording ") + recording->rawValue() : QStringLiteral("idle"));
  });

  SettingsWindowController controller(DesktopServices::windows(*desktop), settings);
  controller.show();

  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWindow *handle = controller.window()->windowHandle();
    if (handle == nullptr || !handle->isExposed() || !controller.window()->isActiveWindow()) {
      return;
    }
    poll.stop();
    for (ShortcutRow *row : controller.view()->shortcutsTab().rows()) {
      ShortcutButton &button = row->shortcutButton();
      const QPoint center = button.mapToGlobal(button.rect().center());
      say(QStringLiteral("button %1 %2 %3").arg(row->action().rawValue()).arg(center.x()).arg(center.y()));
    }
  });
  poll.start(50);
  return QApplication::exec();
}
