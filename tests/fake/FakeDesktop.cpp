// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeDesktop.h"

namespace {

// Builds the queue and the screens ahead of the rest, because the screen capture and surfaces
// fakes take a reference to them. Those references are bound to the objects themselves while the
// local owners still hold them. The initialisers below run in order, so by the time
// FakeScreenCapture is made `queue` has been moved from, and `*queue` could no longer be used
// there.
Desktop makeFakeDesktop() {
  Owned<FakeMainQueue> queue = makeOwned<FakeMainQueue>();
  Owned<FakeScreens> screens = makeOwned<FakeScreens>();
  FakeMainQueue &queueRef = *queue;
  FakeScreens &screensRef = *screens;
  // The capture services are the first, nested part and are named, so the compiler checks them.
  // The rest are positional: the names in comments are not checked, and the order must follow the
  // declaration of Desktop. Vision and background vision get a FakeVision each, so what a test
  // sets on one does not show in the other.
  return Desktop{
      CaptureDesktop{
          .mainQueue = std::move(queue),
          .screens = std::move(screens),
          .pointer = makeOwned<FakePointer>(),
          .screenCapture = makeOwned<FakeScreenCapture>(queueRef),
          .imageEncoder = makeOwned<FakeImageEncoder>(),
          .workspace = makeOwned<FakeWorkspace>(),
      },
      /*.preferences =*/makeOwned<MemoryPreferences>(),
      /*.hotKeys =*/makeOwned<FakeHotKeyService>(),
      /*.loginItem =*/makeOwned<FakeLoginItem>(),
      /*.clipboard =*/makeOwned<FakeClipboard>(),
      /*.windowList =*/makeOwned<FakeWindowList>(),
      /*.vision =*/makeOwned<FakeVision>(),
      /*.sound =*/makeOwned<FakeSoundPlayer>(),
      /*.permission =*/makeOwned<FakeScreenCapturePermission>(),
      /*.runningInstances =*/makeOwned<FakeRunningInstances>(),
      /*.surfaces =*/makeOwned<FakeSurfaces>(screensRef),
      /*.eventMonitor =*/makeOwned<FakeEventMonitor>(),
      /*.applications =*/makeOwned<FakeApplications>(),
      /*.statusItem =*/makeOwned<FakeStatusItem>(),
      /*.screenSnapshot =*/makeOwned<FakeScreenSnapshot>(),
      /*.inputGrab =*/makeOwned<FakeInputGrab>(),
      /*.cursors =*/makeOwned<FakeCursors>(),
      /*.notifications =*/makeOwned<FakeNotifications>(),
      /*.backgroundVision =*/makeOwned<FakeVision>(),
      /*.captureFiles =*/makeOwned<FakeCaptureFiles>(),
      /*.captureIndex =*/makeOwned<FakeIndexDatabase>(),
      /*.indexWork =*/makeOwned<FakeWorkQueue>(),
      /*.folderWatch =*/makeOwned<FakeFolderWatch>(),
      /*.pictureDecoder =*/makeOwned<FakePictureDecoder>(),
      /*.logoKey =*/LogoKeyName::super,
  };
}

// The fake behind a service the desktop owns.
template <class Fake, class Interface> Fake &fake(const Owned<Interface> &owner) {
  // The cast is unchecked, so `Fake` must be the class that makeFakeDesktop() put behind this
  // owner; naming another class derived from the same interface would compile and be undefined
  // behaviour. The owner must not be null. The result refers to the service, not to the owner
  // passed in.
  return static_cast<Fake &>(*owner);
}

} // namespace

// Fills `desktop` first, then binds each reference to the fake inside it. Members are initialised
// in the order the class declares them, whatever the order written here. A service replaced in
// makeFakeDesktop() by another class needs its type changed here and in the header too.
FakeDesktop::FakeDesktop()
    : desktop(makeFakeDesktop()), queue(fake<FakeMainQueue>(desktop.mainQueue)),
      screens(fake<FakeScreens>(desktop.screens)), pointer(fake<FakePointer>(desktop.pointer)),
      preferences(fake<MemoryPreferences>(desktop.preferences)), hotKeys(fake<FakeHotKeyService>(desktop.hotKeys)),
      loginItem(fake<FakeLoginItem>(desktop.loginItem)), clipboard(fake<FakeClipboard>(desktop.clipboard)),
      workspace(fake<FakeWorkspace>(desktop.workspace)), sound(fake<FakeSoundPlayer>(desktop.sound)),
      surfaces(fake<FakeSurfaces>(desktop.surfaces)), eventMonitor(fake<FakeEventMonitor>(desktop.eventMonitor)),
      permission(fake<FakeScreenCapturePermission>(desktop.permission)),
      runningInstances(fake<FakeRunningInstances>(desktop.runningInstances)),
      applications(fake<FakeApplications>(desktop.applications)), statusItem(fake<FakeStatusItem>(desktop.statusItem)),
      screenCapture(fake<FakeScreenCapture>(desktop.screenCapture)),
      imageEncoder(fake<FakeImageEncoder>(desktop.imageEncoder)),
      pictureDecoder(fake<FakePictureDecoder>(desktop.pictureDecoder)),
      windowList(fake<FakeWindowList>(desktop.windowList)),
      screenSnapshot(fake<FakeScreenSnapshot>(desktop.screenSnapshot)),
      inputGrab(fake<FakeInputGrab>(desktop.inputGrab)), cursors(fake<FakeCursors>(desktop.cursors)),
      vision(fake<FakeVision>(desktop.vision)), notifications(fake<FakeNotifications>(desktop.notifications)),
      backgroundVision(fake<FakeVision>(desktop.backgroundVision)),
      captureFiles(fake<FakeCaptureFiles>(desktop.captureFiles)),
      captureIndex(fake<FakeIndexDatabase>(desktop.captureIndex)), indexWork(fake<FakeWorkQueue>(desktop.indexWork)),
      folderWatch(fake<FakeFolderWatch>(desktop.folderWatch)) {}
