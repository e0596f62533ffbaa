// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/shortcuts/ShortcutBinder.h"

#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <chrono>
#include <memory>

class KdeKeyboardLayout;
class PortalRequest;
class QDBusObjectPath;

// Global shortcuts through the org.freedesktop.portal.GlobalShortcuts portal: each set is
// bound in a session of its own (the portal binds a session's shortcuts once), with the
// stored combinations as preferred triggers; the desktop's answer names the trigger it
// bound for each, and its Activated signal reports presses.
class PortalGlobalShortcuts : public QObject, public ShortcutBinder {
  Q_OBJECT

public:
  // Whether the session bus has a portal that offers global shortcuts.
  static bool offered(std::chrono::milliseconds timeout);

  // `layout`: on a desktop that matches a shortcut by the key the layout types (KDE
  // Plasma hands the trigger to KWin), its keyboard layout, and each trigger is written
  // as the layout types it ("CTRL+dollar" for Ctrl+Shift+4 on a US layout); none where
  // the desktop reads the stored combination as it is ("CTRL+SHIFT+4").
  explicit PortalGlobalShortcuts(std::unique_ptr<KdeKeyboardLayout> layout = nullptr);
  ~PortalGlobalShortcuts() override;
  void bind(const std::vector<Shortcut> &shortcuts) override;

private Q_SLOTS:
  void shortcutActivated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp,
                         const QVariantMap &options);

private: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  using Handler = void (PortalGlobalShortcuts::*)(uint response, const QVariantMap &results);

  void start();
  void finish();
  void closeSession();
  // Every shortcut of the set refused, for `why`.
  void refuseAll(const QString &why);
  // The portal failed the set as a whole: another way may bind it.
  void fail(const QString &why);
  void answerRefusal(uint response);
  void sessionCreated(uint response, const QVariantMap &results);
  void shortcutsBound(uint response, const QVariantMap &results);
  // Calls `method` with `arguments` (whose last is the options) and hands its response to
  // `handler`; where it fails, no shortcut is bound.
  void request(const QString &method, QVariantList arguments, Handler handler);
  // Lets go of the request in flight; it goes once the event loop is back.
  void dropRequest();

  std::unique_ptr<KdeKeyboardLayout> layout_;
  std::vector<Shortcut> wanted_;
  std::vector<Shortcut> binding_;
  QString session_;
  std::unique_ptr<PortalRequest> request_;
  bool busy_ = false;
  bool pending_ = false;
  QTimer patience_;
};
