#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/Desktop.h"
#include "platform/RunningInstances.h"
#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/OpenMpThreadLimit.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/linux/ServiceManagerNotice.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
  restartWithSingleThreadedOpenMp(argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vistel"));
  QApplication::setApplicationVersion(QStringLiteral(VISTEL_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);

  const CommandLine::Invocation invocation = CommandLine::parse(QApplication::arguments().mid(1));
  if (invocation.kind == CommandLine::Invocation::Kind::invalid) {
    std::fputs(qPrintable(invocation.message), stderr);
    return 2;
  }
  const auto desktop = makeLinuxDesktop();
  if (invocation.kind == CommandLine::Invocation::Kind::reopen) {
    // The running instance shows its settings and stays; without one, this one starts.
    if (const auto reply = desktop->runningInstances->send({QStringLiteral("reopen"), {}})) {
      if (!reply->ok) {
        std::fprintf(stderr, "vistel: %s\n", qPrintable(reply->error));
      }
      return reply->ok ? 0 : 1;
    }
  }

  QuitOnSignals quitOnSignals;
  Application application(*desktop, [] { QApplication::quit(); });
  application.start();
  notifyServiceManagerReady();
  if (invocation.kind == CommandLine::Invocation::Kind::reopen) {
    application.delegate().applicationShouldHandleReopen();
  }
  return QApplication::exec();
}
