// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationEditors.h"
#include "app/AppDelegate.h"
#include "capture/CaptureCoordinator.h"
#include "capture/CaptureDelivery.h"
#include "capture/OneShotCapture.h"
#include "capture/TextDelivery.h"
#include "feedback/HUD.h"
#include "selection/SelectionSession.h"
#include "windows/WindowServices.h"

#include <QtGlobal>

#include <memory>

struct Desktop;

// Hands each part of the program the services it takes, drawn from one desktop. A
// service a part needs and the desktop lacks is a wiring fault: it stops the program
// and names the service.
namespace DesktopServices {
// The service in `slot`, which must be there.
template <class Service> Service &need(const std::unique_ptr<Service> &slot, const char *name) {
  if (!slot) {
    qFatal("The desktop offers no %s service", name);
  }
  return *slot;
}

HUD::Services hud(const Desktop &desktop);
SelectionSession::Services selection(const Desktop &desktop);
CaptureCoordinator::Services coordinator(const Desktop &desktop);
CaptureDelivery::Services delivery(const Desktop &desktop);
TextDelivery::Services text(const Desktop &desktop);
OneShotCapture::Services oneShot(const Desktop &desktop);
WindowServices windows(const Desktop &desktop);
AppDelegate::Services delegate(const Desktop &desktop);
// The editor windows, keeping their marks in `editStore`; `saveFolder` names the folder captures go to.
AnnotationEditors::Services editors(const Desktop &desktop, EditStore &editStore, std::function<QString()> saveFolder);
} // namespace DesktopServices
