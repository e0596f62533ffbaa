// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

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

// Every desktop service the system code uses, bundled. Production fills it with the
// real adapters; tests with FakeDesktop.
struct Desktop {
  Desktop();
  Desktop(const Desktop &) = delete;
  Desktop &operator=(const Desktop &) = delete;
  ~Desktop();

  std::unique_ptr<MainQueue> mainQueue;
  std::unique_ptr<Screens> screens;
  std::unique_ptr<Pointer> pointer;
  std::unique_ptr<PreferencesStore> preferences;
  std::unique_ptr<HotKeyService> hotKeys;
  std::unique_ptr<LoginItemService> loginItem;
  std::unique_ptr<Clipboard> clipboard;
  std::unique_ptr<Workspace> workspace;
  std::unique_ptr<WindowListService> windowList;
  std::unique_ptr<ScreenCaptureService> screenCapture;
  std::unique_ptr<VisionService> vision;
  std::unique_ptr<SoundPlayer> sound;
  std::unique_ptr<ScreenCapturePermission> permission;
  std::unique_ptr<RunningInstances> runningInstances;
  std::unique_ptr<Surfaces> surfaces;
  std::unique_ptr<EventMonitor> eventMonitor;
  std::unique_ptr<Applications> applications;
  std::unique_ptr<StatusItem> statusItem;
  std::unique_ptr<ImageEncoder> imageEncoder;
  std::unique_ptr<PictureDecoder> pictureDecoder;
  std::unique_ptr<ScreenSnapshot> screenSnapshot;
  std::unique_ptr<InputGrab> inputGrab;
  std::unique_ptr<Cursors> cursors;
  // Panels only, unless the desktop shows the feedback as notifications.
  std::unique_ptr<DesktopNotifications> notifications;
  // Reads the text of saved captures for the index, at idle priority, beside `vision`.
  std::unique_ptr<VisionService> backgroundVision;
  std::unique_ptr<CaptureFiles> captureFiles;
  std::unique_ptr<CaptureIndexDatabase> captureIndex;
};
