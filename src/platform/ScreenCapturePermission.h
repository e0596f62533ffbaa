// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The user's permission to capture the screen. Desktops that grant it to every
// program (X11) answer yes and never prompt; a desktop that asks the user (a
// portal) prompts once and points at its own settings.
class ScreenCapturePermission {
public:
  // What the missing-access alert shows, and which of its two buttons was chosen.
  struct Alert {
    QString messageText;
    QString informativeText;
    QString firstButton; // the default button
    QString secondButton;
  };
  enum class AlertResponse { firstButton, secondButton };
  // The desktop's own words for this permission.
  struct Wording {
    // The welcome window's note about the prompt at the first capture; none where
    // nothing will ask.
    std::optional<QString> firstCaptureNote;
    // How the user allows access, for the alert shown when access is missing.
    QString howToAllow;
    // The alert's button that opens privacySettingsLink(); none where there is no such page.
    std::optional<QString> openSettingsButton;
    // What allowed access means here, for the settings window's row: on desktops that
    // ask nothing, that nothing is asked.
    QString grantedText;
  };

  virtual ~ScreenCapturePermission() = default;
  // Whether capture is allowed now. Asks nobody.
  virtual bool preflight() const = 0;
  // Asks the desktop to prompt the user; returns at once, without the answer.
  virtual void request() = 0;
  // Brings this application forward and runs the alert modally; an empty second
  // button is left out.
  virtual AlertResponse runAlert(const Alert &alert) = 0;
  // The desktop's own settings page for this permission; none where there is none.
  virtual std::optional<QUrl> privacySettingsLink() const = 0;
  virtual Wording wording() const = 0;
};
