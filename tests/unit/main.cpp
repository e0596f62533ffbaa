// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Translations.h"
#include "platform/linux/OpenMpThreadLimit.h"

#include <QApplication>
#include <gtest/gtest.h>

// Views render offscreen; one QApplication serves every test.
int main(int argc, char **argv) {
  restartWithSingleThreadedOpenMp(argv); // Tesseract at its real speed
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const Translations english{QLocale(QLocale::English)}; // the program's English, plurals included
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
