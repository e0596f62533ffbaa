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
#include "pins/Pins.h"
#include "selection/SelectionSession.h"
#include "windows/WindowServices.h"

#include <memory>

struct CaptureDesktop;
struct Desktop;

// Hands each part of the program the services it takes, drawn from one desktop.
namespace DesktopServices {
HUD::Services hud(const Desktop &desktop);
SelectionSession::Services selection(const Desktop &desktop);
CaptureCoordinator::Services coordinator(const Desktop &desktop);
CaptureDelivery::Services delivery(const Desktop &desktop);
TextDelivery::Services text(const Desktop &desktop);
OneShotCapture::Services oneShot(const CaptureDesktop &desktop);
WindowServices windows(const Desktop &desktop);
AppDelegate::Services delegate(const Desktop &desktop);
// The editor windows, keeping their marks in `editStore`; `saveFolder` names the folder captures go to.
AnnotationEditors::Services editors(const Desktop &desktop, EditStore &editStore, std::function<QString()> saveFolder);
Pins::Services pins(const Desktop &desktop);
} // namespace DesktopServices
