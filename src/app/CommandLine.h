#pragma once

#include <QString>
#include <QStringList>

// What one start of the program asks for.
namespace CommandLine {

struct Invocation {
  enum class Kind {
    run,    // start in the tray, replacing an older instance
    reopen, // --settings: the running instance shows its settings; start if none runs
    invalid,
  };
  Kind kind = Kind::run;
  QString message; // for invalid: what to tell the user
};

// `arguments` without the program name.
Invocation parse(const QStringList &arguments);
QString usage();

} // namespace CommandLine
