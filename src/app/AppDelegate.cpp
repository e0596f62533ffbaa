#include "app/AppDelegate.h"

#include "hotkeys/HotKeyManager.h"
#include "settings/Settings.h"

#include <QStringList>
#include <QtDebug>

AppDelegate::AppDelegate(Desktop &desktop, Settings &settings, HotKeyManager &hotKeys)
    : desktop_(desktop), settings_(settings), hotKeys_(hotKeys) {}

void AppDelegate::applicationDidFinishLaunching() {
  settings_.setFailed(hotKeys_.registerCombos(settings_.combos()));
  if (!settings_.failed().empty()) {
    QStringList names;
    for (HotKeyAction action : settings_.failed()) {
      names << action.rawValue();
    }
    qWarning().noquote() << "Shortcuts not available (held by another program):" << names.join(QStringLiteral(", "));
  }
}
