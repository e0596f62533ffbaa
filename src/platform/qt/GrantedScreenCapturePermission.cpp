// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/GrantedScreenCapturePermission.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

// Shows the alert as a modal warning box, blocking the caller in a nested event loop until it is
// answered, and supplies fixed wording for a desktop where capture needs no permission.
ScreenCapturePermission::AlertResponse GrantedScreenCapturePermission::runAlert(const Alert &alert) {
  QMessageBox box;
  box.setIcon(QMessageBox::Warning);
  box.setWindowTitle(QApplication::applicationName());
  box.setText(alert.messageText);
  box.setInformativeText(alert.informativeText);
  QPushButton *first = box.addButton(alert.firstButton, QMessageBox::AcceptRole);
  // An empty second title leaves a box with one button.
  if (!alert.secondButton.isEmpty()) {
    box.addButton(alert.secondButton, QMessageBox::RejectRole);
  }
  box.setDefaultButton(first);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Shown before `exec()` so that raising and activating act on a visible window; `exec()` then
  // waits for the answer.
  box.show();
  box.raise();
  box.activateWindow();
  box.exec();
  // Whatever is not a click on the first button counts as the second.
  return box.clickedButton() == first ? AlertResponse::firstButton : AlertResponse::secondButton;
}

ScreenCapturePermission::Wording GrantedScreenCapturePermission::wording() const {
  return {std::nullopt,
          QCoreApplication::translate("GrantedScreenCapturePermission",
                                      "Every app may capture the screen on this desktop; nothing needs allowing."),
          std::nullopt,
          QCoreApplication::translate("GrantedScreenCapturePermission",
                                      "Nothing is asked here: every app may capture the screen")};
}
