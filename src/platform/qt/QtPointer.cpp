// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtPointer.h"

#include "platform/ModifierFlags.h"
#include "platform/qt/GlobalSpace.h"

#include <QCursor>
#include <QGuiApplication>

// Reports the pointer's position in global space and the modifier keys as ModifierFlags, both read
// at the moment of the call.
QPointF QtPointer::location() const { return GlobalSpace::current().toGlobal(QPointF(QCursor::pos())); }

// Queries the window system, so the answer does not depend on which key events the application has
// received.
uint64_t QtPointer::modifierFlags() const { return flagsFromQt(QGuiApplication::queryKeyboardModifiers()); }

// On X11 Qt reports Control as ControlModifier and Super as MetaModifier.
uint64_t QtPointer::flagsFromQt(Qt::KeyboardModifiers modifiers) {
  // Control and Shift together give control | shift; Qt modifiers not tested below, such as the
  // keypad's, are dropped.
  uint64_t flags = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    flags |= ModifierFlags::shift;
  }
  if (modifiers.testFlag(Qt::ControlModifier)) {
    flags |= ModifierFlags::control;
  }
  if (modifiers.testFlag(Qt::AltModifier)) {
    flags |= ModifierFlags::option;
  }
  if (modifiers.testFlag(Qt::MetaModifier)) {
    flags |= ModifierFlags::command;
  }
  return flags;
}
