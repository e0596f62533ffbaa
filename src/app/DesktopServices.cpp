// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DesktopServices.h"

#include "platform/Desktop.h"

namespace DesktopServices {

// Each function picks from one desktop what a single part of the program needs, by dereferencing
// the desktop's members, which must therefore be set before the call. The braces fill each
// Services type by position, so their order has to follow the order of its members.
HUD::Services hud(const Desktop &desktop) {
  return {*desktop.mainQueue, *desktop.screens,   *desktop.pointer,
          *desktop.surfaces,  *desktop.workspace, *desktop.notifications};
}

SelectionSession::Services selection(const Desktop &desktop) {
  return {*desktop.mainQueue,    *desktop.screens,   *desktop.pointer, *desktop.screenSnapshot, *desktop.surfaces,
          *desktop.eventMonitor, *desktop.inputGrab, *desktop.hotKeys, *desktop.cursors,        *desktop.windowList};
}

// Reuses selection(), so a service added there reaches the coordinator too.
CaptureCoordinator::Services coordinator(const Desktop &desktop) {
  return {selection(desktop), *desktop.applications, *desktop.permission, *desktop.workspace};
}

CaptureDelivery::Services delivery(const Desktop &desktop) {
  return {*desktop.mainQueue, *desktop.workspace, *desktop.clipboard, *desktop.sound, *desktop.imageEncoder};
}

TextDelivery::Services text(const Desktop &desktop) {
  return {*desktop.mainQueue, *desktop.vision, *desktop.clipboard, *desktop.sound};
}

// Asks only for a CaptureDesktop, the type that has to provide these six.
OneShotCapture::Services oneShot(const CaptureDesktop &desktop) {
  return {*desktop.mainQueue,     *desktop.screens,      *desktop.pointer,
          *desktop.screenCapture, *desktop.imageEncoder, *desktop.workspace};
}

// logoKey is handed over as it is, not dereferenced like the others.
WindowServices windows(const Desktop &desktop) {
  return {*desktop.screens,   *desktop.pointer,   *desktop.surfaces, *desktop.permission,
          *desktop.workspace, *desktop.clipboard, desktop.logoKey};
}

// The inner braces form the first member. The edit store and the folder function come from the
// caller, not the desktop.
AnnotationEditors::Services editors(const Desktop &desktop, EditStore &editStore, std::function<QString()> saveFolder) {
  return {{*desktop.mainQueue, *desktop.preferences, *desktop.clipboard, *desktop.vision, *desktop.imageEncoder,
           *desktop.workspace, *desktop.surfaces, editStore, std::move(saveFolder)},
          *desktop.screens,
          *desktop.pointer,
          *desktop.pictureDecoder};
}

AppDelegate::Services delegate(const Desktop &desktop) {
  return {*desktop.mainQueue, *desktop.statusItem, *desktop.runningInstances, *desktop.preferences, *desktop.workspace};
}

} // namespace DesktopServices
