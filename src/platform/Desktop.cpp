// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Desktop.h"

#include "platform/Applications.h"
#include "platform/CaptureFiles.h"
#include "platform/CaptureIndexStore.h"
#include "platform/Clipboard.h"
#include "platform/Cursors.h"
#include "platform/DesktopNotifications.h"
#include "platform/EventMonitor.h"
#include "platform/HotKeyService.h"
#include "platform/ImageEncoder.h"
#include "platform/InputGrab.h"
#include "platform/LoginItemService.h"
#include "platform/MainQueue.h"
#include "platform/PictureDecoder.h"
#include "platform/Pointer.h"
#include "platform/PreferencesStore.h"
#include "platform/RunningInstances.h"
#include "platform/ScreenCapturePermission.h"
#include "platform/ScreenCaptureService.h"
#include "platform/ScreenSnapshot.h"
#include "platform/Screens.h"
#include "platform/SoundPlayer.h"
#include "platform/StatusItem.h"
#include "platform/Surfaces.h"
#include "platform/VisionService.h"
#include "platform/WindowListService.h"
#include "platform/Workspace.h"

// Builds and tears down the set of desktop services here because the header only forward-declares
// their types. `notifications` starts as a PanelsOnlyNotifications, whose replacesPanels() is
// false, so the toast and the card stay panels until another object is put there.
Desktop::Desktop() : notifications(std::make_unique<PanelsOnlyNotifications>()) {}
// The members added by Desktop go before those of its base, so `mainQueue`, the first member of
// CaptureDesktop, goes last.
Desktop::~Desktop() = default;
