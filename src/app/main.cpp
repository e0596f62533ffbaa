#include "app/AppDelegate.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/OpenMpThreadLimit.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/linux/ServiceManagerNotice.h"
#include "settings/Settings.h"
#include "windows/SettingsWindowController.h"
#include "windows/WelcomeWindowController.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  restartWithSingleThreadedOpenMp(argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vistel"));
  QApplication::setApplicationVersion(QStringLiteral(VISTEL_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);
  QuitOnSignals quitOnSignals;

  const auto desktop = makeLinuxDesktop();
  HotKeyManager hotKeys(*desktop->hotKeys);
  HotKeyManager::setShared(&hotKeys);
  Settings settings(*desktop, hotKeys);
  Settings::setShared(&settings);
  SettingsWindowController settingsWindow(*desktop, settings);
  SettingsWindowController::setShared(&settingsWindow);
  WelcomeWindowController welcomeWindow(*desktop, settings);
  WelcomeWindowController::setShared(&welcomeWindow);

  AppDelegate delegate(*desktop, settings, hotKeys);
  delegate.applicationDidFinishLaunching();
  notifyServiceManagerReady();
  return QApplication::exec();
}
