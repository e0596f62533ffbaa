// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/RecentMenu.h"

#include "feedback/HUD.h"
#include "history/CaptureHistory.h"
#include "platform/Clipboard.h"
#include "platform/ModifierFlags.h"
#include "platform/Workspace.h"

#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

namespace {
// Turns the capture history into a submenu and carries out what its entries do. recentMenuItem
// makes two entries for each capture and stores the capture's URL in a QVariant that their actions
// hand back to copyRecent or openRecent. Both of these unpack it here, so a value that is not a
// valid local file URL comes out as none. The actions hold a plain `this`, so the RecentMenu must
// outlive the menus it built. A built menu is a snapshot: after clearRecent it still lists the old
// captures until it is built anew.
std::optional<QUrl> fileUrl(const QVariant &representedObject) {
  if (representedObject.typeId() != QMetaType::QUrl) {
    return std::nullopt;
  }
  const QUrl url = representedObject.toUrl();
  if (!url.isValid() || !url.isLocalFile()) {
    return std::nullopt;
  }
  return url;
}

// The time alone with seconds, as the user's locale writes it, without a time zone.
QString mediumTimeFormat(const QLocale &locale) {
  QString format = locale.timeFormat(QLocale::LongFormat);
  // Drops a run of "t" only where it stands alone between spaces or ends: "h:mm:ss AP t" becomes
  // "h:mm:ss AP". A leading one leaves its following space behind, which trimmed() takes away.
  format.remove(QRegularExpression(QStringLiteral("(^|\\s+)t+(?=\\s|$)")));
  return format.trimmed();
}
} // namespace

RecentMenu::RecentMenu(CaptureHistory &history, Clipboard &clipboard, Workspace &workspace, HUD &hud)
    : history_(history), clipboard_(clipboard), workspace_(workspace), hud_(hud) {}

MenuEntry RecentMenu::recentMenuItem() {
  MenuEntry parent;
  parent.title = tr("Recent");
  parent.symbol = QStringLiteral("clock.arrow.circlepath");
  parent.hasSubmenu = true;

  // With no captures the submenu is this one disabled entry, without the hint or Clear Recent.
  if (history_.items().empty()) {
    MenuEntry none;
    none.title = tr("No captures yet");
    none.enabled = false;
    parent.submenu.push_back(std::move(none));
    return parent;
  }

  const QLocale locale;
  const QString timeFormat = mediumTimeFormat(locale);
  for (const CaptureHistory::Item &item : history_.items()) {
    const QString title = locale.toString(item.date.time(), timeFormat) + QStringLiteral("  \u00B7  ") + item.size;
    const QVariant url = QVariant::fromValue(item.url);

    MenuEntry copy;
    copy.title = title;
    copy.representedObject = url;
    copy.image = item.thumbnail;
    // The URL is captured by value, since the action runs long after the loop's item is out of
    // scope.
    copy.action = [this, url] { copyRecent(url); };
    // Copied in, not moved, because the alternate below starts from this entry and keeps its image
    // and URL.
    parent.submenu.push_back(copy);

    MenuEntry open = copy;
    open.title = tr("Open  %1").arg(title);
    open.action = [this, url] { openRecent(url); };
    open.isAlternate = true;
    open.keyEquivalentModifiers = ModifierFlags::option;
    parent.submenu.push_back(std::move(open));
  }

  parent.submenu.push_back(MenuEntry::separator());
  MenuEntry hint;
  hint.title = tr("Click to copy \u00B7 Alt-click to open");
  hint.enabled = false;
  parent.submenu.push_back(std::move(hint));
  MenuEntry clear;
  clear.title = tr("Clear Recent");
  clear.action = [this] { clearRecent(); };
  parent.submenu.push_back(std::move(clear));
  return parent;
}

void RecentMenu::copyRecent(const QVariant &representedObject) {
  const auto url = fileUrl(representedObject);
  QImage image;
  if (url) {
    QImageReader reader(url->toLocalFile());
    // Applies the orientation stored in the file, which the reader otherwise leaves out.
    reader.setAutoTransform(true);
    image = reader.read();
  }
  // The image is still null when the value held no local file URL, and also when the file could
  // not be read or decoded.
  if (image.isNull()) {
    hud_.showToast(tr("That file is gone"), QStringLiteral("exclamationmark.circle"), 2.5);
    return;
  }
  clipboard_.writeImage(image);
  hud_.showToast(tr("Copied to clipboard"), QStringLiteral("checkmark.circle.fill"), 2.5);
}

void RecentMenu::openRecent(const QVariant &representedObject) {
  if (const auto url = fileUrl(representedObject)) {
    workspace_.open(*url);
  }
}

void RecentMenu::clearRecent() {
  // The history is emptied before onClear runs, so a callback that reads it finds no old items.
  history_.setItems({});
  if (onClear) {
    onClear();
  }
}
