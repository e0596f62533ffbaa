// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtStatusItem.h"

#include "platform/qt/MenuRenderer.h"
#include "platform/qt/QtPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>

namespace {
// The sizes trays draw their icons at; each gets its own drawing, so none is scaled.
constexpr int iconSizes[] = {16, 20, 22, 24, 32, 48, 64};
} // namespace

QtStatusItem::QtStatusItem() {
  QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] {
    // Submenus of the last opening are children of the menu: drop them with its items.
    for (QMenu *submenu : menu_.findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
      submenu->deleteLater();
    }
    menu_.clear();
    if (builder_) {
      MenuRenderer::fill(menu_, builder_(), symbolIcon_,
                         [] { return QtPointer::flagsFromQt(QGuiApplication::queryKeyboardModifiers()); });
    }
  });
  // A left click opens the menu too, as a status item does.
  QObject::connect(&tray_, &QSystemTrayIcon::activated, &menu_, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger && !menu_.isVisible()) {
      menu_.popup(QCursor::pos());
    }
  });
}

void QtStatusItem::show(IconPainter icon, const QString &accessibilityDescription, MenuBuilder menuNeedsUpdate,
                        SymbolIcon symbolIcon) {
  builder_ = std::move(menuNeedsUpdate);
  symbolIcon_ = std::move(symbolIcon);
  const QColor color = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
  QIcon trayIcon;
  for (const int pixels : iconSizes) {
    trayIcon.addPixmap(QPixmap::fromImage(icon(pixels, color)));
  }
  trayIcon.setIsMask(true);
  tray_.setIcon(trayIcon);
  tray_.setToolTip(accessibilityDescription);
  tray_.setContextMenu(&menu_);
  tray_.show();
}

bool QtStatusItem::isTrayAvailable() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}
