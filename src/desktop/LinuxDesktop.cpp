// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/LinuxDesktop.h"

#include "desktop/CaptureOnlyDesktop.h"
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
#include "platform/linux/XdgAutostartLoginItem.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtCursors.h"
#include "platform/qt/QtStatusItem.h"

#include <QCoreApplication>

std::unique_ptr<Desktop> makeLinuxDesktop(SessionAdapters &adapters, const DesktopSession &session) {
  // The tray program's services are those of a one-shot capture and the rest.
  auto desktop = makeCaptureOnlyDesktop(adapters, session);
  adapters.addTrayServices(*desktop, session);
  desktop->preferences = std::make_unique<JsonFilePreferences>(JsonFilePreferences::defaultPath());
  desktop->loginItem = std::make_unique<XdgAutostartLoginItem>(XdgAutostartLoginItem::defaultEntryPath(),
                                                               QCoreApplication::applicationFilePath());
  if (!desktop->clipboard) {
    desktop->clipboard = std::make_unique<QtClipboard>();
  }
  desktop->sound = std::make_unique<CanberraSoundPlayer>();
  desktop->statusItem = std::make_unique<QtStatusItem>();
  desktop->runningInstances = std::make_unique<LinuxRunningInstances>(
      LinuxRunningInstances::defaultFolder(), ProcessHandle::ownExecutableName(), [] { QCoreApplication::quit(); });
  desktop->cursors = std::make_unique<QtCursors>();
  desktop->vision = std::make_unique<LinuxVisionService>();
  auto background = std::make_unique<LinuxVisionService>();
  background->setPriority(LinuxVisionService::Priority::idle);
  desktop->backgroundVision = std::move(background);
  desktop->captureFiles = std::make_unique<DirectoryCaptureFiles>();
  desktop->pictureDecoder = std::make_unique<FastPngDecoder>();
  desktop->captureIndex = std::make_unique<SqliteIndexDatabase>(SqliteCaptureIndex::defaultPath());
  return desktop;
}
