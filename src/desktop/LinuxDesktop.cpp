// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/LinuxDesktop.h"

#include "desktop/CaptureOnlyDesktop.h"
#include "desktop/DesktopSession.h"
#include "platform/SessionAdapters.h"
#include "platform/linux/CanberraSoundPlayer.h"
#include "platform/linux/DirectoryCaptureFiles.h"
#include "platform/linux/FastPngDecoder.h"
#include "platform/linux/JsonFilePreferences.h"
#include "platform/linux/LinuxRunningInstances.h"
#include "platform/linux/LinuxVisionService.h"
#include "platform/linux/ProcessHandle.h"
#include "platform/linux/SqliteCaptureIndex.h"
#include "platform/linux/SqliteIndexDatabase.h"
#include "platform/linux/ThreadWorkQueue.h"
#include "platform/linux/XdgAutostartLoginItem.h"
#include "platform/qt/QtCursors.h"
#include "platform/qt/QtFolderWatch.h"
#include "platform/qt/QtStatusItem.h"

#include <QCoreApplication>

// Assembles the full set of services for the tray program. It builds the one-shot capture services
// first, has the session's adapters make the display-dependent ones on that main queue, and then
// moves both sets into one Desktop beside the services that are the same on every session. The
// caller owns the result, while the adapters and the session are borrowed for the call.
std::unique_ptr<Desktop> makeLinuxDesktop(SessionAdapters &adapters, const DesktopSession &session) {
  // The tray program's services are those of a one-shot capture and the rest.
  CaptureDesktop capture = makeCaptureOnlyDesktop(adapters, session);
  // The tray services receive the queue that the capture part owns, so capture must already exist
  // here and may be moved from only afterwards. The later return does that as its first step.
  SessionTrayServices tray = adapters.trayServices(*capture.mainQueue, session);
  // A second vision service, separate from the ordinary one made below, so that background work
  // can run at idle priority without slowing the other. It needs a name here because its priority
  // is set before it is handed over.
  auto background = std::make_unique<LinuxVisionService>();
  background->setPriority(LinuxVisionService::Priority::idle);
  // The values are matched to Desktop's members by position; the names in the comments are not
  // checked by the compiler. A member added to Desktop needs its value at the same place in this
  // list. The members of `tray` are moved out one by one, so `tray` must not be used after this.
  return std::make_unique<Desktop>(Desktop{
      std::move(capture),
      /*.preferences =*/makeOwned<JsonFilePreferences>(JsonFilePreferences::defaultPath()),
      /*.hotKeys =*/std::move(tray.hotKeys),
      /*.loginItem =*/
      makeOwned<XdgAutostartLoginItem>(XdgAutostartLoginItem::defaultEntryPath(),
                                       QCoreApplication::applicationFilePath()),
      /*.clipboard =*/std::move(tray.clipboard),
      /*.windowList =*/std::move(tray.windowList),
      /*.vision =*/makeOwned<LinuxVisionService>(),
      /*.sound =*/makeOwned<CanberraSoundPlayer>(),
      /*.permission =*/std::move(tray.permission),
      /*.runningInstances =*/
      makeOwned<LinuxRunningInstances>(LinuxRunningInstances::defaultFolder(), ProcessHandle::ownExecutableName(),
                                       [] { QCoreApplication::quit(); }),
      /*.surfaces =*/std::move(tray.surfaces),
      /*.eventMonitor =*/std::move(tray.eventMonitor),
      /*.applications =*/std::move(tray.applications),
      /*.statusItem =*/makeOwned<QtStatusItem>(),
      /*.screenSnapshot =*/std::move(tray.screenSnapshot),
      /*.inputGrab =*/std::move(tray.inputGrab),
      /*.cursors =*/makeOwned<QtCursors>(),
      /*.notifications =*/std::move(tray.notifications),
      /*.backgroundVision =*/std::move(background),
      /*.captureFiles =*/makeOwned<DirectoryCaptureFiles>(),
      /*.captureIndex =*/makeOwned<SqliteIndexDatabase>(SqliteCaptureIndex::defaultPath()),
      /*.indexWork =*/makeOwned<ThreadWorkQueue>(),
      /*.folderWatch =*/makeOwned<QtFolderWatch>(),
      /*.pictureDecoder =*/makeOwned<FastPngDecoder>(),
      /*.logoKey =*/session.logoKey,
  });
}
