// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/Permissions.h"
#include "fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace {

// Checks that asking for the screen recording settings opens nothing while the permission fake has
// no link, and opens exactly that link through the workspace once it has one.
TEST(PermissionsTest, OpensTheDesktopsSettingsPageOnlyWhereThereIsOne) {
  FakeDesktop fake;
  Permissions::openScreenRecordingSettings(fake.permission, fake.workspace);
  EXPECT_TRUE(fake.workspace.opened.empty());

  fake.permission.link = QUrl(QStringLiteral("settings://privacy/screen-capture"));
  Permissions::openScreenRecordingSettings(fake.permission, fake.workspace);
  ASSERT_EQ(fake.workspace.opened.size(), 1U);
  EXPECT_EQ(fake.workspace.opened.front(), *fake.permission.link);
}

} // namespace
