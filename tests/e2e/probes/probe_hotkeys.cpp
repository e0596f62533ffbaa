// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Registers shortcuts through the real X11 hot key service and reports on stdout:
//   "failed: <actions>"  the actions whose shortcut could not be registered
//   "trigger <action>"   once per press that reached an action
// Registers the six default shortcuts, or the table given as JSON with --table.
#include "hotkeys/HotKeyManager.h"
#include "hotkeys/ShortcutTable.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/x11/X11HotKeyService.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

void say(const QString &line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  QuitOnSignals quitOnSignals;

  ComboTable table;
  const QStringList arguments = QCoreApplication::arguments();
  const qsizetype tableAt = arguments.indexOf(QStringLiteral("--table"));
  if (tableAt >= 0 && tableAt + 1 < arguments.size()) {
    const auto decoded = ShortcutTable::decode(arguments.at(tableAt + 1).toUtf8());
    if (!decoded) {
      say(QStringLiteral("bad table"));
      return 2;
    }
    table = *decoded;
  } else {
    for (const HotKeyAction action : HotKeyAction::allCases()) {
      table.emplace(action, action.defaultCombo());
    }
  }

  X11HotKeyService service;
  HotKeyManager manager(service);
  manager.onTrigger = [](HotKeyAction action) { say(QStringLiteral("trigger ") + action.rawValue()); };
  const ActionSet failed = manager.registerCombos(table);
  QStringList names;
  for (const HotKeyAction action : HotKeyAction::allCases()) {
    if (failed.count(action) != 0) {
      names << action.rawValue();
    }
  }
  say(names.isEmpty() ? QStringLiteral("failed:") : QStringLiteral("failed: ") + names.join(QLatin1Char(' ')));
  return QGuiApplication::exec();
}
