// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fake/FakeApplications.h"
#include "fake/FakeCaptureIndex.h"
#include "fake/FakeClipboard.h"
#include "fake/FakeCursors.h"
#include "fake/FakeEventMonitor.h"
#include "fake/FakeHotKeyService.h"
#include "fake/FakeImageEncoder.h"
#include "fake/FakeInputGrab.h"
#include "fake/FakeLoginItem.h"
#include "fake/FakeMainQueue.h"
#include "fake/FakeNotifications.h"
#include "fake/FakePictureDecoder.h"
#include "fake/FakePointer.h"
#include "fake/FakeRunningInstances.h"
#include "fake/FakeScreenCapture.h"
#include "fake/FakeScreenCapturePermission.h"
#include "fake/FakeScreenSnapshot.h"
#include "fake/FakeScreens.h"
#include "fake/FakeSoundPlayer.h"
#include "fake/FakeStatusItem.h"
#include "fake/FakeSurfaces.h"
#include "fake/FakeVision.h"
#include "fake/FakeWindowList.h"
#include "fake/FakeWorkQueue.h"
#include "fake/FakeWorkspace.h"
#include "platform/Desktop.h"
#include "platform/MemoryPreferences.h"

// A Desktop whose services are all in memory, with typed access for tests.
class FakeDesktop {
public:
  FakeDesktop();

  // Owns the services that the references below point into, and has to stay declared before them,
  // since they are bound from it during construction. Replacing a service in here later would
  // leave its reference pointing at the old, destroyed object.
  Desktop desktop;
  // The same queue the screen capture fake was built with: captures are answered on it, so a test
  // has to run it before a completion arrives.
  FakeMainQueue &queue;
  // Also the object the surfaces fake was built with.
  FakeScreens &screens;
  FakePointer &pointer;
  MemoryPreferences &preferences;
  FakeHotKeyService &hotKeys;
  FakeLoginItem &loginItem;
  FakeClipboard &clipboard;
  FakeWorkspace &workspace;
  FakeSoundPlayer &sound;
  FakeSurfaces &surfaces;
  FakeEventMonitor &eventMonitor;
  FakeScreenCapturePermission &permission;
  FakeRunningInstances &runningInstances;
  FakeApplications &applications;
  FakeStatusItem &statusItem;
  FakeScreenCapture &screenCapture;
  FakeImageEncoder &imageEncoder;
  FakePictureDecoder &pictureDecoder;
  FakeWindowList &windowList;
  FakeScreenSnapshot &screenSnapshot;
  FakeInputGrab &inputGrab;
  FakeCursors &cursors;
  FakeVision &vision;
  FakeNotifications &notifications;
  // A separate object from `vision`, though of the same class; a test sets up and inspects each by
  // itself.
  FakeVision &backgroundVision;
  FakeCaptureFiles &captureFiles;
  // Go through its `state` afresh after an index is set aside or removed, as the pointer then
  // changes.
  FakeIndexDatabase &captureIndex;
  FakeWorkQueue &indexWork;
  FakeFolderWatch &folderWatch;
};
