// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/HotKeyService.h"
#include "platform/wayland/shortcuts/ShortcutBinder.h"

#include <QTimer>
#include <map>
#include <memory>

// On Wayland no client may take keys for itself. With a binder, the desktop's own service
// binds the registrations (all at once, a turn of the event loop after the last change)
// and reports presses; without one, the compositor's configuration binds keys to
// `vistel area` and the other commands, and the registrations give the lines for it.
class WaylandHotKeys : public HotKeyService {
public:
  // `binder` null: the compositor binds keys from `configuration` (sway, hyprland, river;
  // any other name gives no lines). `program` is the path the command lines run.
  WaylandHotKeys(std::unique_ptr<ShortcutBinder> binder, QString configuration, QString program);
  ~WaylandHotKeys() override;

  void installHandler(Handler handler) override;
  std::optional<HotKeyRef> registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id) override;
  void unregisterHotKey(HotKeyRef ref) override;
  // The desktop delivers its shortcuts whichever window has the keyboard, so an open
  // overlay never has to recognise them itself.
  bool isRegistered(uint32_t, uint32_t) const override { return false; }

  void describe(HotKeyID id, const QString &name, const QString &title) override;
  void setAnswerHandler(const std::function<void()> &handler) override { answerHandler_ = handler; }
  bool refused(HotKeyRef ref) const override;
  QString refusalReason(HotKeyRef ref) const override;
  std::optional<QString> boundTrigger(HotKeyRef ref) const override;
  HotKeyGuidance guidance() const override;
  void setConsent(bool consent) override;

private:
  struct Registration {
    uint32_t keyCode = 0;
    uint32_t modifiers = 0;
    HotKeyID id;
    // The desktop's answer: unset until it answers; then the trigger, or none if refused.
    std::optional<std::optional<QString>> answer;
    QString refusal; // the desktop's reason for a refusal, where it gave one
  };
  struct Description {
    QString name;
    QString title;
  };

  QString nameOf(HotKeyID id) const;
  void bindSoon();
  void bindNow();
  void activated(const QString &name);
  void answered(const QString &name, const std::optional<QString> &trigger, const QString &refusal);
  // Earlier answers no longer hold: the settings window shows the way anew.
  void forgetAnswers();

  std::unique_ptr<ShortcutBinder> binder_;
  QString configuration_;
  QString program_;
  Handler handler_;
  std::function<void()> answerHandler_;
  std::map<HotKeyRef, Registration> registrations_;
  std::map<uint32_t, Description> descriptions_; // by HotKeyID number
  HotKeyRef next_ = 1;
  QTimer bindTimer_;
  bool told_ = false;
};
