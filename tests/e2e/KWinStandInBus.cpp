// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KWinStandInBus.h"

#include <QFile>
#include <QJsonDocument>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

void startKWinStandInBus(SwaySession &session, const QImage &desktop, const std::vector<std::string> &standIns,
                         std::string &address) {
  address = "unix:path=" + session.runtimeDir() + "/kwin-bus";
  session.start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address});
  ASSERT_TRUE(waitUntil([&] { return fs::exists(session.runtimeDir() + "/kwin-bus"); }));
  const QImage rows = desktop.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::ofstream raw(session.file("desktop.raw"), std::ios::binary);
  for (int y = 0; y < rows.height(); ++y) {
    // Rows follow each other without padding: 640 pixels make 2560 bytes.
    raw.write(reinterpret_cast<const char *>(rows.constScanLine(y)), static_cast<std::streamsize>(rows.width()) * 4);
  }
  raw.close();
  fs::permissions(session.file("desktop.raw"), fs::perms::others_read, fs::perm_options::add);
  for (const std::string &standIn : standIns) {
    fs::copy_file(fs::path(VISTEL_SOURCE_DIR) / "tests/e2e/standins" / standIn, session.file(standIn));
    fs::permissions(session.file(standIn), fs::perms::others_read, fs::perm_options::add);
  }
}

std::vector<QJsonObject> standInCalls(const SwaySession &session, const std::string &logName) {
  QFile log(QString::fromStdString(session.file(logName)));
  std::vector<QJsonObject> calls;
  // A log that cannot be opened counts as no calls, so callers can poll before the first one.
  if (log.open(QIODevice::ReadOnly)) {
    for (const QByteArray &line : log.readAll().split('\n')) {
      if (!line.isEmpty()) {
        calls.push_back(QJsonDocument::fromJson(line).object());
      }
    }
  }
  return calls;
}
