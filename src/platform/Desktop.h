// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/LogoKeyName.h"
#include "platform/Owned.h"

class MainQueue;
class Screens;
class Pointer;
class PreferencesStore;
class HotKeyService;
class LoginItemService;
class Clipboard;
class Workspace;
class WindowListService;
class ScreenCaptureService;
class VisionService;
class SoundPlayer;
class ScreenCapturePermission;
class RunningInstances;
class Surfaces;
class EventMonitor;
class Applications;
class StatusItem;
class ImageEncoder;
class PictureDecoder;
class ScreenSnapshot;
class InputGrab;
class Cursors;
class DesktopNotifications;
class CaptureFiles;
class CaptureIndexDatabase;
class FolderWatch;
class WorkQueue;

// What a one-shot capture from the command line uses. Every member is there: a desktop
// that leaves one out does not compile. Members are destroyed in reverse order, so the
// main queue outlives every service made over it.
struct CaptureDesktop {
  Owned<MainQueue> mainQueue;
  Owned<Screens> screens;
  Owned<Pointer> pointer;
  Owned<ScreenCaptureService> screenCapture;
  Owned<ImageEncoder> imageEncoder;
  Owned<Workspace> workspace;
};

// Every desktop service the tray program uses. Production fills it with the real adapters;
// tests with FakeDesktop.
struct Desktop : CaptureDesktop {
  Owned<PreferencesStore> preferences;
  Owned<HotKeyService> hotKeys;
  Owned<LoginItemService> loginItem;
  Owned<Clipboard> clipboard;
  Owned<WindowListService> windowList;
  Owned<VisionService> vision;
  Owned<SoundPlayer> sound;
  Owned<ScreenCapturePermission> permission;
  Owned<RunningInstances> runningInstances;
  Owned<Surfaces> surfaces;
  Owned<EventMonitor> eventMonitor;
  Owned<Applications> applications;
  Owned<StatusItem> statusItem;
  Owned<ScreenSnapshot> screenSnapshot;
  Owned<InputGrab> inputGrab;
  Owned<Cursors> cursors;
  // Where the desktop shows the feedback as notifications; a do-nothing one where panels do.
  Owned<DesktopNotifications> notifications;
  // Reads the text of saved captures for the index, at idle priority, beside `vision`.
  Owned<VisionService> backgroundVision;
  Owned<CaptureFiles> captureFiles;
  Owned<CaptureIndexDatabase> captureIndex;
  // Where the index is written, off the main thread.
  Owned<WorkQueue> indexWork;
  // Tells the indexer of files added to the save folder while Vistel runs.
  Owned<FolderWatch> folderWatch;
  // Reads the pictures the editor opens, faster than Qt's reader where it can.
  Owned<PictureDecoder> pictureDecoder;
  // How the desktop writes the logo key, for the key caps and hints.
  LogoKeyName logoKey = LogoKeyName::super;
};
