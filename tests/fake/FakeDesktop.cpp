// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeDesktop.h"

namespace {

template <class Fake, class Interface> Fake &put(std::unique_ptr<Interface> &slot) {
  auto fake = std::make_unique<Fake>();
  Fake &ref = *fake;
  slot = std::move(fake);
  return ref;
}
} // namespace

FakeDesktop::FakeDesktop()
    : queue(put<FakeMainQueue>(desktop.mainQueue)), screens(put<FakeScreens>(desktop.screens)),
      pointer(put<FakePointer>(desktop.pointer)), preferences(put<MemoryPreferences>(desktop.preferences)),
      hotKeys(put<FakeHotKeyService>(desktop.hotKeys)), loginItem(put<FakeLoginItem>(desktop.loginItem)),
      clipboard(put<FakeClipboard>(desktop.clipboard)), workspace(put<FakeWorkspace>(desktop.workspace)),
      sound(put<FakeSoundPlayer>(desktop.sound)), eventMonitor(put<FakeEventMonitor>(desktop.eventMonitor)),
      permission(put<FakeScreenCapturePermission>(desktop.permission)),
      runningInstances(put<FakeRunningInstances>(desktop.runningInstances)),
      applications(put<FakeApplications>(desktop.applications)), statusItem(put<FakeStatusItem>(desktop.statusItem)),
      imageEncoder(put<FakeImageEncoder>(desktop.imageEncoder)),
      pictureDecoder(put<FakePictureDecoder>(desktop.pictureDecoder)),
      windowList(put<FakeWindowList>(desktop.windowList)),
      screenSnapshot(put<FakeScreenSnapshot>(desktop.screenSnapshot)), inputGrab(put<FakeInputGrab>(desktop.inputGrab)),
      cursors(put<FakeCursors>(desktop.cursors)), vision(put<FakeVision>(desktop.vision)),
      notifications(put<FakeNotifications>(desktop.notifications)),
      backgroundVision(put<FakeVision>(desktop.backgroundVision)),
      captureFiles(put<FakeCaptureFiles>(desktop.captureFiles)),
      captureIndex(put<FakeIndexDatabase>(desktop.captureIndex)) {
  auto fakeSurfaces = std::make_unique<FakeSurfaces>(screens);
  surfaces = fakeSurfaces.get();
  desktop.surfaces = std::move(fakeSurfaces);
  auto fakeCapture = std::make_unique<FakeScreenCapture>(queue);
  screenCapture = fakeCapture.get();
  desktop.screenCapture = std::move(fakeCapture);
}
