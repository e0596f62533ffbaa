// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Desktop.h"

#include <QRect>
#include <QRectF>

class Screens;
class SessionAdapters;
struct DesktopSession;

// The few real services a one-shot capture from the command line needs: the main
// queue, screens, pointer, screen capture, image encoder and files, those of the
// session's adapters. Quick to set up; needs a running QGuiApplication.
CaptureDesktop makeCaptureOnlyDesktop(SessionAdapters &adapters, const DesktopSession &session);

// A rectangle in screen pixels (origin top-left of the desktop, y down) in global points,
// at the scale of the main one of `screens`.
QRectF globalRectOfScreenPixels(const QRect &pixels, const Screens &screens);
