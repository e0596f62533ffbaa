// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationEditors.h"
#include "annotate/EditStore.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/DesktopServices.h"
#include "app/PicturesDecodedAhead.h"
#include "app/SearchCommand.h"
#include "app/Translations.h"
#include "capture/CaptureDelivery.h"
#include "capture/OneShotCapture.h"
#include "desktop/CaptureOnlyDesktop.h"
#include "desktop/DesktopSessionChoice.h"
#include "desktop/LinuxDesktop.h"
#include "desktop/LiveDesktopProbes.h"
#include "desktop/SessionAdaptersChoice.h"
#include "hotkeys/ShortcutTable.h"
#include "pins/Pins.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/PreferencesStore.h"
#include "platform/RunningInstances.h"
#include "platform/SessionAdapters.h"
#include "platform/Workspace.h"
#include "platform/linux/DisplayCheck.h"
#include "platform/linux/FastPngDecoder.h"
#include "platform/linux/FfmpegVideoEncoder.h"
#include "platform/linux/GifVideoEncoder.h"
#include "platform/linux/HeapRetention.h"
#include "platform/linux/JsonFilePreferences.h"
#include "platform/linux/KeyBindingText.h"
#include "platform/linux/LinuxRunningInstances.h"
#include "platform/linux/OpenMpThreadLimit.h"
#include "platform/linux/ProcessHandle.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/linux/ServiceManagerNotice.h"
#include "platform/linux/SessionKind.h"
#include "platform/linux/SqliteCaptureIndex.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtShortcutWords.h"
#include "platform/x11/X11ScreenStream.h"
#include "record/ScreenRecorder.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList argumentsOf(int argc, char *argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  return arguments;
}

void complain(const QString &message) {
  std::fprintf(stderr, "vistel: %s\n", qPrintable(message));
}

// Exit code when no display can be reached (Qt would abort with a core dump instead).
constexpr int noDisplayExitCode = 4;

// Hands a request to the running instance, before anything of this process could speak:
// the exit code of its answer, none when no instance runs.
std::optional<int> askRunningInstance(const QString &verb, const QStringList &arguments = {}) {
  LinuxRunningInstances instances(LinuxRunningInstances::defaultFolder(), ProcessHandle::ownExecutableName(), {});
  const std::optional<RunningInstances::Reply> reply = instances.send({verb, arguments});
  if (!reply) {
    return std::nullopt;
  }
  if (!reply->ok) {
    complain(reply->error);
    return 1;
  }
  return 0;
}

// Hands one action to the running instance, which performs it as its shortcut would.
int performInRunningInstance(HotKeyAction action) {
  if (const std::optional<int> answered = askRunningInstance(QStringLiteral("perform"), {action.rawValue()})) {
    return *answered;
  }
  complain(QStringLiteral("Vistel is not running; start it first with `vistel` (no arguments)."));
  return 3;
}

// The session's choice for this process, its ignored overrides said once.
DesktopSession decideSession(const SessionChoice &display, SessionAdapters &adapters, SessionScope scope) {
  DesktopSession session = decideDesktopSession(display, liveDesktopProbes(adapters), scope);
  for (const QString &warning : std::as_const(session.warnings)) {
    complain(warning);
  }
  return session;
}

void nameApplication() {
  QApplication::setApplicationName(QStringLiteral("Vistel"));
  QApplication::setApplicationVersion(QStringLiteral(VISTEL_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);
}

// The folder captures are saved in, as the preferences name it.
QString saveFolderOf(const Desktop &desktop) {
  return AppDelegate::expandTilde(desktop.preferences->stringForKey(QStringLiteral("saveFolderPath"))
                                      .value_or(QString::fromLatin1(Settings::defaultSaveFolder)),
                                  desktop.workspace->homePath());
}

// Ends the process once no window of its own is left, unless other programs may still paste
// what it copied: then it stays, windowless, until one of them takes the clipboard.
void quitWhenReleased(Clipboard &clipboard) {
  clipboard.whenReleased([] { QApplication::quit(); });
}

// With no instance running, a pin runs in a process of its own: no tray, no shortcuts, no
// place as the instance; it ends with its last pin.
int pinAlone(int argc, char *argv[], const QString &file, const SessionChoice &display, SessionAdapters &adapters) {
  QApplication app(argc, argv);
  nameApplication();
  const Translations translations;
  const auto desktop = makeLinuxDesktop(adapters, decideSession(display, adapters, SessionScope::tray));
  Pins pins(DesktopServices::pins(*desktop));
  pins.onLastClosed = [&clipboard = *desktop->clipboard] { quitWhenReleased(clipboard); };
  const QString saveFolder = saveFolderOf(*desktop);
  const QString path = file.isEmpty() ? AnnotationEditors::newestPictureIn(saveFolder) : file;
  if (path.isEmpty()) {
    complain(QStringLiteral("there is no capture to pin yet in %1").arg(saveFolder));
    return 1;
  }
  if (const std::optional<QString> problem = pins.pinFile(path)) {
    complain(*problem);
    return 1;
  }
  return QApplication::exec();
}

// With no instance running, the editor runs in a process of its own: no tray, no shortcuts,
// no place as the instance; it ends with its last editor window and the pins it made.
int annotateAlone(int argc, char *argv[], const QString &file, const SessionChoice &display,
                  SessionAdapters &adapters) {
  restartWithSingleThreadedOpenMp(argv);
  // The picture is decoded while Qt starts.
  FastPngDecoder decoder;
  PicturesDecodedAhead pictures(decoder);
  EditStore editStore(EditStore::defaultFolder(), pictures);
  if (!file.isEmpty()) {
    pictures.decodeAhead(file);
  }
  QApplication app(argc, argv);
  nameApplication();
  const Translations translations;
  const DesktopSession session = decideSession(display, adapters, SessionScope::tray);
  const QtShortcutWords shortcutWords(session.logoKey);
  const auto desktop = makeLinuxDesktop(adapters, session);
  QString saveFolder = saveFolderOf(*desktop);
  AnnotationEditors::Services services =
      DesktopServices::editors(*desktop, editStore, [&saveFolder] { return saveFolder; });
  AnnotationEditors editors({services.editor, services.screens, services.pointer, pictures});
  Pins pins(DesktopServices::pins(*desktop));
  editors.onPin = [&pins](const QImage &picture) { pins.pin(picture); };
  // The process ends with its last editor or pin, unless other programs may still paste what
  // was copied: then it stays, windowless, until one of them takes the clipboard.
  const auto quitWhenAlone = [&editors, &pins, &clipboard = *desktop->clipboard] {
    if (editors.count() == 0 && pins.windows().empty()) {
      quitWhenReleased(clipboard);
    }
  };
  editors.onLastClosed = quitWhenAlone;
  pins.onLastClosed = quitWhenAlone;
  const QString path = file.isEmpty() ? AnnotationEditors::newestPictureIn(saveFolder) : file;
  if (path.isEmpty()) {
    complain(QStringLiteral("there is no capture to annotate yet in %1").arg(saveFolder));
    return 1;
  }
  if (const std::optional<QString> problem = editors.open(path)) {
    complain(*problem);
    return 1;
  }
  return QApplication::exec();
}

int captureOnce(int argc, char *argv[], const CommandLine::CaptureRequest &request, const SessionChoice &display,
                SessionAdapters &adapters) {
  // Before Qt: a compositor that offers no way to read the screen, or does not answer.
  const std::optional<QRect> area =
      request.target == CommandLine::CaptureRequest::Target::area ? std::optional(request.pixels) : std::nullopt;
  if (const std::optional<QString> problem = adapters.prepareOneShot(area)) {
    complain(QStringLiteral("could not capture the screen: %1").arg(*problem));
    return 1;
  }
  // Qt 6.5 and later ask the desktop portal for settings and dialogs at start, over the session
  // bus: with no bus that launches one (and portals) that outlive the command, and a bus that
  // never answers holds it up. A capture to a file needs none of that.
  qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
  QGuiApplication app(argc, argv);
  const auto desktop = makeCaptureOnlyDesktop(adapters, decideSession(display, adapters, SessionScope::oneShotCapture));
  OneShotCapture::Request oneShot;
  if (area) {
    oneShot.area = globalRectOfScreenPixels(*area, *desktop.screens);
  }
  oneShot.format = request.format;
  oneShot.output = request.output;
  OneShotCapture capture(DesktopServices::oneShot(desktop));
  capture.run(oneShot, [](const std::optional<QString> &error) {
    if (error) {
      complain(*error);
    }
    // The file is complete and on disk. Tearing Qt down would only load its fonts and
    // platform theme now, for nothing: the system takes back the rest.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(error ? 1 : 0);
  });
  // A plain event loop: the application's own would start the accessibility bridge, whose
  // session-bus connection a windowless command has no use for (and, with no session bus,
  // would launch a bus daemon that outlives the command).
  QEventLoop loop;
  return loop.exec();
}

// A new file in the videos folder under Vistel, named like a capture.
QString newRecordingPath(const QString &extension, const QDateTime &when) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Vistel");
  QDir().mkpath(folder);
  const QString name =
      QFileInfo(CaptureDelivery::fileName(ImageFormat::png, when)).completeBaseName() + QLatin1Char('.') + extension;
  QString path;
  for (int n = 1; path.isEmpty() || QFileInfo::exists(path); ++n) {
    path = folder + QLatin1Char('/') + CaptureDelivery::numberedName(name, n);
  }
  return path;
}

// `vistel record`: the screen into a video until the duration is over or a signal comes, the
// file finished either way. X11 only for now.
int recordOnce(int argc, char *argv[], const CommandLine::RecordRequest &request, const SessionChoice &display) {
  if (display.kind != SessionKind::x11) {
    complain(QStringLiteral("recording works on X11 only for now"));
    return 1;
  }
  const QCoreApplication app(argc, argv);
  const QuitOnSignals quitOnSignals; // from the start: a Ctrl+C always leaves a finished file
  const bool area = request.target == CommandLine::RecordRequest::Target::area;
  X11ScreenStream::Opened stream = X11ScreenStream::open(area ? request.pixels : QRect(), true);
  if (!stream.stream) {
    complain(QStringLiteral("could not record the screen: %1").arg(stream.problem));
    return 1;
  }
  QtMainQueue queue;
  using Format = CommandLine::RecordRequest::Format;
  const QString extension = request.format == Format::webm  ? QStringLiteral("webm")
                            : request.format == Format::gif ? QStringLiteral("gif")
                                                            : QStringLiteral("mp4");
  const QString path = request.output.isEmpty() ? newRecordingPath(extension, queue.wallClock()) : request.output;
  const QSize size = stream.stream->frameSize();
  std::unique_ptr<VideoEncoder> encoder;
  QString problem;
  if (request.format == Format::gif) {
    GifVideoEncoder::Opened opened = GifVideoEncoder::open(path, size, request.fps);
    encoder = std::move(opened.encoder);
    problem = opened.problem;
  } else {
    FfmpegVideoEncoder::Opened opened = FfmpegVideoEncoder::open(
        path, request.format == Format::webm ? FfmpegVideoEncoder::Container::webm : FfmpegVideoEncoder::Container::mp4,
        size, request.fps);
    encoder = std::move(opened.encoder);
    problem = opened.problem;
  }
  if (!encoder) {
    complain(problem);
    return 1;
  }
  ScreenRecorder recorder(queue, *stream.stream, *encoder, request.fps);
  int exitCode = 0;
  recorder.start(request.duration, [&exitCode, &path](const ScreenRecorder::Summary &summary) {
    if (summary.error) {
      complain(QStringLiteral("the recording stopped after %1 s: %2; what was recorded plays from %3")
                   .arg(summary.seconds, 0, 'f', 1)
                   .arg(*summary.error, path));
      exitCode = 1;
    }
    QCoreApplication::quit();
  });
  if (recorder.isRecording()) {
    QCoreApplication::exec();
    recorder.stop(); // a signal ended the loop
  }
  std::printf("%s\n", qPrintable(path));
  return exitCode;
}

// The compositor's configuration lines for the stored shortcuts, one per action that has one.
int printShortcutLines(const QString &compositorName) {
  const auto compositor = KeyBindingText::compositorNamed(compositorName);
  if (!compositor) {
    return 2;
  }
  JsonFilePreferences preferences(JsonFilePreferences::defaultPath());
  const std::optional<QByteArray> stored = preferences.dataForKey(QStringLiteral("hotkeys"));
  const auto entries = stored ? ShortcutTable::decodeEntries(*stored) : std::nullopt;
  const ComboTable combos = entries ? entries->combos : defaultComboTable();
  const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  for (const HotKeyAction action : HotKeyAction::withShortcuts()) {
    const auto combo = combos.find(action);
    if (combo == combos.end()) {
      continue;
    }
    const std::optional<QString> line = KeyBindingText::configLine(
        *compositor, combo->second.keyCode, combo->second.modifiers, {program, CommandLine::commandWord(action)});
    if (line) {
      std::printf("%s\n", qPrintable(*line));
    } else {
      complain(QStringLiteral("%1 has no line: its key has no name there").arg(action.title()));
    }
  }
  return 0;
}

// The captures whose text holds the words, read from the index directly: no instance nor
// display is needed, and the indexer is never held up.
int searchCaptures(const CommandLine::Invocation &invocation) {
  const SqliteCaptureIndex::Opened opened = SqliteCaptureIndex::openReadOnly(SqliteCaptureIndex::defaultPath());
  const SearchCommand::Result result =
      SearchCommand::run(opened.index.get(), opened.problem, invocation.searchWords, invocation.json);
  std::fputs(result.output.toUtf8().constData(), stdout);
  if (!result.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", result.error.toUtf8().constData());
  }
  if (result.damaged) {
    // The running instance owns the index: it checks and repairs it at once.
    LinuxRunningInstances instances(LinuxRunningInstances::defaultFolder(), ProcessHandle::ownExecutableName(), {});
    instances.send({QStringLiteral("repair-index"), {}});
  }
  return result.exitCode;
}

// What a bug report needs to know of this desktop: the way each concern goes here.
int printAboutDesktop(int argc, char *argv[], const SessionChoice &display, SessionAdapters &adapters) {
  const QCoreApplication app(argc, argv);
  const DesktopSession session = decideSession(display, adapters, SessionScope::tray);
  std::printf("vistel %s\n%s\n", VISTEL_VERSION, qPrintable(session.describe()));
  return 0;
}

} // namespace

int main(int argc, char *argv[]) {
  const CommandLine::Invocation invocation = CommandLine::parse(argumentsOf(argc, argv));
  switch (invocation.kind) {
  case CommandLine::Invocation::Kind::invalid:
    std::fprintf(stderr, "%s\n", qPrintable(invocation.message));
    return 2;
  case CommandLine::Invocation::Kind::help:
    std::fputs(qPrintable(CommandLine::usage()), stdout);
    return 0;
  case CommandLine::Invocation::Kind::version:
    std::printf("vistel %s\n"
                "Copyright 2026 The Vistel developers\n"
                "License GPL-3.0-or-later: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>\n"
                "This is free software: you are free to change and redistribute it.\n"
                "There is NO WARRANTY, to the extent permitted by law.\n",
                VISTEL_VERSION);
    return 0;
  case CommandLine::Invocation::Kind::perform:
    return performInRunningInstance(*invocation.action);
  case CommandLine::Invocation::Kind::printShortcuts:
    return printShortcutLines(invocation.compositor);
  case CommandLine::Invocation::Kind::annotate:
  case CommandLine::Invocation::Kind::pin:
    // `vistel annotate [FILE]`, `vistel pin [FILE]`: the running instance opens the editor or the pin.
    if (const std::optional<int> answered = askRunningInstance(
            invocation.kind == CommandLine::Invocation::Kind::pin ? QStringLiteral("pin") : QStringLiteral("annotate"),
            invocation.file.isEmpty() ? QStringList() : QStringList{invocation.file})) {
      return *answered;
    }
    break;
  case CommandLine::Invocation::Kind::search:
    return searchCaptures(invocation);
  case CommandLine::Invocation::Kind::reopen:
  case CommandLine::Invocation::Kind::searchWindow:
    // The running instance shows the window and stays; without one, this one starts.
    if (const std::optional<int> answered =
            askRunningInstance(invocation.kind == CommandLine::Invocation::Kind::reopen ? QStringLiteral("reopen")
                                                                                        : QStringLiteral("search"))) {
      return *answered;
    }
    break;
  case CommandLine::Invocation::Kind::capture:
  case CommandLine::Invocation::Kind::record:
  case CommandLine::Invocation::Kind::aboutDesktop:
  case CommandLine::Invocation::Kind::run:
    break;
  }
  if (const std::optional<QString> missing = unreachableDisplay()) {
    complain(*missing);
    return noDisplayExitCode;
  }
  const SessionChoice display = chooseSessionFromEnvironment();
  if (invocation.kind == CommandLine::Invocation::Kind::record) {
    return recordOnce(argc, argv, invocation.record, display);
  }
  const std::unique_ptr<SessionAdapters> adapters = makeSessionAdapters(display);
  if (invocation.kind == CommandLine::Invocation::Kind::capture) {
    return captureOnce(argc, argv, invocation.capture, display, *adapters);
  }
  if (invocation.kind == CommandLine::Invocation::Kind::aboutDesktop) {
    return printAboutDesktop(argc, argv, display, *adapters);
  }
  if (invocation.kind == CommandLine::Invocation::Kind::annotate) {
    return annotateAlone(argc, argv, invocation.file, display, *adapters);
  }
  if (invocation.kind == CommandLine::Invocation::Kind::pin) {
    return pinAlone(argc, argv, invocation.file, display, *adapters);
  }

  restartWithSingleThreadedOpenMp(argv);
  returnLargeBuffersToTheSystem();
  QApplication app(argc, argv);
  nameApplication();
  const Translations translations;

  const DesktopSession session = decideSession(display, *adapters, SessionScope::tray);
  qInfo().noquote() << "Desktop:" << session.describe();
  const QtShortcutWords shortcutWords(session.logoKey);
  const auto desktop = makeLinuxDesktop(*adapters, session);

  QuitOnSignals quitOnSignals;
  Application application(*desktop, [] { QApplication::quit(); });
  application.start();
  notifyServiceManagerReady();
  if (invocation.kind == CommandLine::Invocation::Kind::reopen) {
    application.delegate().applicationShouldHandleReopen();
  }
  if (invocation.kind == CommandLine::Invocation::Kind::searchWindow) {
    application.delegate().openSearch();
  }
  return QApplication::exec();
}
