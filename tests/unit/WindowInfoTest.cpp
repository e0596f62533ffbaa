// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/WindowInfo.h"
#include "fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace {

// Checks how raw window records become the list of windows that can be picked by a point. A table
// of cases changes one acceptable record at a time and asks whether fromRecord still yields a
// window; further tests look at the converted fields. The last ones run whole lists through
// onScreen, which applies the same filtering and keeps the order, and then ask hitTest which
// window lies under a point. This process id marks the windows that count as the program's own.
constexpr int64_t ownPID = 4242;

// The baseline has to pass the filter unchanged, which the "Ordinary" case confirms; otherwise a
// rejected case would prove nothing about its own change. Its number is 7, and its process id,
// 100, differs from ownPID.
WindowRecord ordinary(const QRectF &bounds = QRectF(10, 20, 400, 300)) {
  return FakeWindowList::window(7, bounds, QStringLiteral("Editor"), QStringLiteral("notes.txt"));
}

struct FilterCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char *name;
  std::function<void(WindowRecord &)> change;
  bool listed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FilterCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FilterCase &filterCase, std::ostream *os) {
  *os << filterCase.name;
}

class WindowFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(WindowFilterTest, KeepsOnlyVisibleOrdinaryWindowsOfOtherProcesses) {
  WindowRecord record = ordinary();
  GetParam().change(record);
  EXPECT_EQ(WindowInfo::fromRecord(record, ownPID).has_value(), GetParam().listed);
}

// Limits are tested from both sides: 40 by 30 is kept while 39 or 29 drops the window, and alpha
// 0.02 is kept while 0.01 is not. 0xFFFFFFFF is the largest number accepted; 0x100000000 would
// turn into 0 if it were merely cut to 32 bits. The process id is signed, so 0x80000000 is already
// one too many. A missing alpha, process id or name is tolerated, a missing number, layer or
// bounds is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFilterTest,
    ::testing::Values(FilterCase{"Ordinary", [](WindowRecord &) {}, true},
                      FilterCase{"Exactly40x30", [](WindowRecord &r) { r.bounds = QRectF(0, 0, 40, 30); }, true},
                      FilterCase{"Width39", [](WindowRecord &r) { r.bounds = QRectF(0, 0, 39, 30); }, false},
                      FilterCase{"Height29", [](WindowRecord &r) { r.bounds = QRectF(0, 0, 40, 29); }, false},
                      FilterCase{"Alpha001", [](WindowRecord &r) { r.alpha = 0.01; }, false},
                      FilterCase{"Alpha0", [](WindowRecord &r) { r.alpha = 0.0; }, false},
                      FilterCase{"Alpha002", [](WindowRecord &r) { r.alpha = 0.02; }, true},
                      FilterCase{"NoAlpha", [](WindowRecord &r) { r.alpha.reset(); }, true},
                      FilterCase{"NoNumber", [](WindowRecord &r) { r.number.reset(); }, false},
                      FilterCase{"NegativeNumber", [](WindowRecord &r) { r.number = -1; }, false},
                      FilterCase{"NumberPast32Bits", [](WindowRecord &r) { r.number = 0x100000000LL; }, false},
                      FilterCase{"LargestNumber", [](WindowRecord &r) { r.number = 0xFFFFFFFFLL; }, true},
                      FilterCase{"NoBounds", [](WindowRecord &r) { r.bounds.reset(); }, false},
                      FilterCase{"NoOwnerPID", [](WindowRecord &r) { r.ownerPID.reset(); }, true},
                      FilterCase{"PIDPast32Bits", [](WindowRecord &r) { r.ownerPID = 0x80000000LL; }, false},
                      FilterCase{"OwnProcess", [](WindowRecord &r) { r.ownerPID = ownPID; }, false},
                      FilterCase{"OwnProcessBigWindow",
                                 [](WindowRecord &r) {
                                   r.ownerPID = ownPID;
                                   r.bounds = QRectF(0, 0, 3000, 2000);
                                 },
                                 false},
                      FilterCase{"NoLayer", [](WindowRecord &r) { r.layer.reset(); }, false},
                      FilterCase{"DockLayer", [](WindowRecord &r) { r.layer = 20; }, false},
                      FilterCase{"DesktopLayer", [](WindowRecord &r) { r.layer = -1000; }, false},
                      FilterCase{"NoNames",
                                 [](WindowRecord &r) {
                                   r.ownerName.reset();
                                   r.name.reset();
                                 },
                                 true}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(WindowInfoTest, RecordBecomesWindowWithGlobalFrameAndEmptyMissingNames) {
  WindowRecord record = ordinary(QRectF(0, 1380, 800, 600));
  record.ownerName.reset();
  record.name.reset();
  const auto info = WindowInfo::fromRecord(record, ownPID);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->id, 7U);
  EXPECT_EQ(info->pid, 100);
  // A window on a screen above the primary one.
  EXPECT_EQ(info->frame, QRectF(0, 1380, 800, 600));
  // QString treats null and empty as equal, so this holds for either.
  EXPECT_EQ(info->owner, QString());
  EXPECT_EQ(info->title, QString());
}

TEST(WindowInfoTest, AWindowOfNoKnownProcessIsACandidateWithItsOwnerName) {
  WindowRecord record = ordinary();
  record.ownerPID.reset();
  const auto info = WindowInfo::fromRecord(record, ownPID);
  ASSERT_TRUE(info);
  // 0 stands for an unknown process, so it must not be taken for a real id.
  EXPECT_EQ(info->pid, 0);
  EXPECT_EQ(info->owner, QStringLiteral("Editor"));
}

TEST(WindowInfoTest, OnScreenKeepsTheOrderFrontToBack) {
  FakeDesktop fake;
  // onScreen takes no process id argument; the window list supplies it.
  fake.windowList.ownPID = ownPID;
  // Two of the four drop out: "Tiny" is below the minimum size and "Mine" belongs to ownPID.
  // "Mine" has the same frame as "Back" and lies behind it, so only the list's size would reveal
  // it.
  fake.windowList.records = std::vector<WindowRecord>{
      FakeWindowList::window(3, QRectF(100, 780, 300, 200), QStringLiteral("Front")),
      FakeWindowList::window(4, QRectF(0, 1070, 10, 10), QStringLiteral("Tiny")),
      FakeWindowList::window(5, QRectF(50, 430, 800, 600), QStringLiteral("Back")),
      FakeWindowList::window(6, QRectF(50, 430, 800, 600), QStringLiteral("Mine"), {}, ownPID)};
  const auto list = WindowInfo::onScreen(fake.windowList);
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].owner, QStringLiteral("Front"));
  EXPECT_EQ(list[0].frame, QRectF(100, 780, 300, 200));
  EXPECT_EQ(list[1].owner, QStringLiteral("Back"));

  // The frontmost window containing the point wins over a larger one behind it.
  EXPECT_EQ(WindowInfo::hitTest(list, QPointF(150, 800))->id, 3U);
  // Left of "Front", which starts at x 100, but inside "Back", which starts at 50.
  EXPECT_EQ(WindowInfo::hitTest(list, QPointF(60, 500))->id, 5U);
  EXPECT_EQ(WindowInfo::hitTest(list, QPointF(1000, 1000)), nullptr);
  // Minimum edges are inside, maximum edges are not.
  EXPECT_EQ(WindowInfo::hitTest(list, QPointF(100, 780))->id, 3U);
  // "Front" spans x 100 to 400, so 400 is just outside and the point falls through to "Back",
  // which reaches 850. QRectF::contains() counts the far edge as inside and would give 3 here.
  EXPECT_EQ(WindowInfo::hitTest(list, QPointF(400, 900))->id, 5U);
}

TEST(WindowInfoTest, NothingUsableGivesAnEmptyList) {
  FakeDesktop fake;
  // No list at all is a different state from the empty list below, and both must give no windows.
  fake.windowList.records.reset();
  EXPECT_TRUE(WindowInfo::onScreen(fake.windowList).empty());
  fake.windowList.records = std::vector<WindowRecord>{};
  EXPECT_TRUE(WindowInfo::onScreen(fake.windowList).empty());
}

} // namespace
