#include "app/CommandLine.h"

CommandLine::Invocation CommandLine::parse(const QStringList &arguments) {
  if (arguments.isEmpty()) {
    return {Invocation::Kind::run, {}};
  }
  if (arguments == QStringList{QStringLiteral("--settings")}) {
    return {Invocation::Kind::reopen, {}};
  }
  return {Invocation::Kind::invalid,
          QStringLiteral("vistel: unknown argument: %1\n%2").arg(arguments.join(QLatin1Char(' ')), usage())};
}

QString CommandLine::usage() {
  return QStringLiteral("Usage: vistel             start in the tray (ends an older instance)\n"
                        "       vistel --settings  show the settings of the running instance\n");
}
