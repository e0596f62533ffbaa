// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DesktopServices.h"

#include "platform/Desktop.h"

namespace DesktopServices {

HUD::Services hud(const Desktop &desktop) {
  return {need(desktop.mainQueue, "mainQueue"), need(desktop.screens, "screens"),
          need(desktop.pointer, "pointer"),     need(desktop.surfaces, "surfaces"),
          need(desktop.workspace, "workspace"), need(desktop.notifications, "notifications")};
}

SelectionSession::Services selection(const Desktop &desktop) {
  return {need(desktop.mainQueue, "mainQueue"), need(desktop.screens, "screens"),
          need(desktop.pointer, "pointer"),     need(desktop.screenSnapshot, "screenSnapshot"),
          need(desktop.surfaces, "surfaces"),   need(desktop.eventMonitor, "eventMonitor"),
          need(desktop.inputGrab, "inputGrab"), need(desktop.hotKeys, "hotKeys"),
          need(desktop.cursors, "cursors"),     need(desktop.windowList, "windowList")};
}

CaptureCoordinator::Services coordinator(const Desktop &desktop) {
  return {selection(desktop), need(desktop.applications, "applications"), need(desktop.permission, "permission"),
          need(desktop.workspace, "workspace")};
}

CaptureDelivery::Services delivery(const Desktop &desktop) {
  return {need(desktop.mainQueue, "mainQueue"), need(desktop.workspace, "workspace"),
          need(desktop.clipboard, "clipboard"), need(desktop.sound, "sound"),
          need(desktop.imageEncoder, "imageEncoder")};
}

TextDelivery::Services text(const Desktop &desktop) {
  return {need(desktop.mainQueue, "mainQueue"), need(desktop.vision, "vision"), need(desktop.clipboard, "clipboard"),
          need(desktop.sound, "sound")};
}

OneShotCapture::Services oneShot(const Desktop &desktop) {
  return {need(desktop.mainQueue, "mainQueue"),       need(desktop.screens, "screens"),
          need(desktop.pointer, "pointer"),           need(desktop.screenCapture, "screenCapture"),
          need(desktop.imageEncoder, "imageEncoder"), need(desktop.workspace, "workspace")};
}

WindowServices windows(const Desktop &desktop) {
  return {need(desktop.screens, "screens"),     need(desktop.pointer, "pointer"),
          need(desktop.surfaces, "surfaces"),   need(desktop.permission, "permission"),
          need(desktop.workspace, "workspace"), need(desktop.clipboard, "clipboard")};
}

AnnotationEditors::Services editors(const Desktop &desktop, EditStore &editStore, std::function<QString()> saveFolder) {
  return {{need(desktop.mainQueue, "mainQueue"), need(desktop.preferences, "preferences"),
           need(desktop.clipboard, "clipboard"), need(desktop.vision, "vision"),
           need(desktop.imageEncoder, "imageEncoder"), need(desktop.workspace, "workspace"),
           need(desktop.surfaces, "surfaces"), editStore, std::move(saveFolder)},
          need(desktop.screens, "screens"),
          need(desktop.pointer, "pointer"),
          need(desktop.pictureDecoder, "pictureDecoder")};
}

AppDelegate::Services delegate(const Desktop &desktop) {
  return {need(desktop.mainQueue, "mainQueue"), need(desktop.statusItem, "statusItem"),
          need(desktop.runningInstances, "runningInstances"), need(desktop.preferences, "preferences"),
          need(desktop.workspace, "workspace")};
}

} // namespace DesktopServices
