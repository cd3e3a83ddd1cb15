/*
 * Tests the check that decides whether a saved window position still fits the virtual screen. Each
 * test sets the screen metrics and the saved layout by hand and then calls CheckScreenPosition.
 * That call returns whether the position is accepted and sets a rejected one to 0. When the screen
 * no longer matches the saved layout, it stores the new layout, sets ScreenLayoutChanged and then
 * rejects every position for the rest of the run. Reading MainLeft through RegReadValue goes
 * through the same check.
 */
#include "settings/ScreenCheck.h"

#include <gtest/gtest.h>

#include "app/ProgramGlobals.h"
#include "platform/SettingsStore.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"

namespace {

const std::string kProgram = "Software\\Talvio\\Quorvex";

// Slots 0 and 1 hold the virtual screen's size and slots 4 and 5 its left and top origin.
void SetScreen(int32_t width, int32_t height, int32_t left, int32_t top) {
  ScreenMetrics[0] = width;
  ScreenMetrics[1] = height;
  ScreenMetrics[2] = 1920;  // the primary screen plays no part
  ScreenMetrics[3] = 1080;
  ScreenMetrics[4] = left;
  ScreenMetrics[5] = top;
}

class ScreenCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resets SULPER, WINDOWRES and both flags so that no state carries from one test to the next;
    // with NoRegistry false, store writes succeed.
    ParamTable[P::SULPER].value = 0;
    ParamTable[P::WINDOWRES].value = 0;
    NoRegistry = false;
    ScreenLayoutChanged = false;
  }
};

// On a 1920 by 1080 screen at the origin, Left is accepted from -20 to 1870 (width minus 50) and
// Top up to 960 (height minus 120). With a monitor starting at -1280, Left runs from -1300 to
// -1280 + 3200 - 50 = 1870. With a monitor above at -1080, Top runs from -1100 to -1080 + 2160 -
// 120 = 960.
TEST_F(ScreenCheck, PositionsWithinTheMarginsOfTheVirtualScreen) {
  const struct {
    int32_t width, height, left, top;
    ScreenCoordKind kind;
    int32_t position;
    bool accepted;
  } cases[] = {
      {1920, 1080, 0, 0, ScreenCoordKind::Left, 1870, true},
      {1920, 1080, 0, 0, ScreenCoordKind::Left, 1871, false},
      {1920, 1080, 0, 0, ScreenCoordKind::Top, 960, true},
      {1920, 1080, 0, 0, ScreenCoordKind::Top, 961, false},
      {1920, 1080, 0, 0, ScreenCoordKind::Left, -20, true},
      {1920, 1080, 0, 0, ScreenCoordKind::Left, -21, false},
      {1920, 1080, 0, 0, ScreenCoordKind::Top, 0, true},
      // A second monitor to the left.
      {3200, 1080, -1280, 0, ScreenCoordKind::Left, -1300, true},
      {3200, 1080, -1280, 0, ScreenCoordKind::Left, -1301, false},
      {3200, 1080, -1280, 0, ScreenCoordKind::Left, 1870, true},
      {3200, 1080, -1280, 0, ScreenCoordKind::Left, 1871, false},
      // A monitor above.
      {1920, 2160, 0, -1080, ScreenCoordKind::Top, -1100, true},
      {1920, 2160, 0, -1080, ScreenCoordKind::Top, -1101, false},
      {1920, 2160, 0, -1080, ScreenCoordKind::Top, 960, true},
      {1920, 2160, 0, -1080, ScreenCoordKind::Top, 961, false},
  };
  for (const auto& c : cases) {
    SetScreen(c.width, c.height, c.left, c.top);
    // A saved layout equal to the screen keeps the layout check quiet, so only the margins decide.
    SavedScreenLayout = {c.width, c.height, c.left, c.top};
    int32_t place = c.position;
    EXPECT_EQ(CheckScreenPosition(c.kind, &place), c.accepted) << c.position << " on left " << c.left;
    // An accepted position comes back unchanged and a rejected one as 0.
    EXPECT_EQ(place, c.accepted ? c.position : 0) << c.position;
    EXPECT_FALSE(ScreenLayoutChanged);
  }
}

TEST_F(ScreenCheck, FirstStartStoresTheLayoutAndRejectsForTheRestOfTheRun) {
  SetScreen(3200, 1080, -1280, 0);
  ASSERT_TRUE(store::WriteDword(kProgram, "MainLeft", 100));
  // No layout has been stored yet, so the loaded layout keeps width and left at 0.
  LoadSavedScreenLayout();
  EXPECT_EQ(SavedScreenLayout.width, 0);
  EXPECT_EQ(SavedScreenLayout.left, 0);

  int32_t left = -1;
  // The zero layout differs from the screen, so the read fails with 0, the current layout is
  // stored under VirtScreenX/Y and NegScreenX/Y, and ScreenLayoutChanged is set.
  EXPECT_FALSE(RegReadValue(RegValueId::MainLeft, &left, nullptr, nullptr, 0));
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(ScreenLayoutChanged);
  EXPECT_EQ(store::ReadDword(kProgram, "VirtScreenX"), 3200);
  EXPECT_EQ(store::ReadDword(kProgram, "VirtScreenY"), 1080);
  EXPECT_EQ(store::ReadDword(kProgram, "NegScreenX"), -1280);
  EXPECT_EQ(store::ReadDword(kProgram, "NegScreenY"), 0);

  // The layout is stored now, but this run still rejects every saved position.
  int32_t top = 5;
  EXPECT_FALSE(CheckScreenPosition(ScreenCoordKind::Top, &top));
  EXPECT_EQ(top, 0);

  // The next start on the same screen uses saved positions again.
  ScreenLayoutChanged = false;
  // Clearing the flag and the saved layout plays a fresh start; the layout loaded now matches the
  // screen, so the stored 100 is read again.
  SavedScreenLayout = {};
  LoadSavedScreenLayout();
  EXPECT_TRUE(RegReadValue(RegValueId::MainLeft, &left, nullptr, nullptr, 0));
  EXPECT_EQ(left, 100);
}

TEST_F(ScreenCheck, WindowResRejectsAllAndKeepsRejectingThisRun) {
  SetScreen(1920, 1080, 0, 0);
  SavedScreenLayout = {1920, 1080, 0, 0};
  // With WINDOWRES at 1, even position 0 is rejected.
  ParamTable[P::WINDOWRES].value = 1;
  for (int32_t position : {0, 100, -5}) {
    int32_t place = position;
    EXPECT_FALSE(CheckScreenPosition(ScreenCoordKind::Left, &place)) << position;
    EXPECT_EQ(place, 0);
  }
  // Setting WINDOWRES back to 0 does not bring acceptance back within the same run.
  ParamTable[P::WINDOWRES].value = 0;
  int32_t place = 100;
  EXPECT_FALSE(CheckScreenPosition(ScreenCoordKind::Top, &place));
  EXPECT_EQ(place, 0);
}

TEST_F(ScreenCheck, FailedLayoutWriteKeepsTheOldLayoutAndTriesAgain) {
  SetScreen(1920, 1080, 0, 0);
  SavedScreenLayout = {1280, 1024, 0, 0};
  NoRegistry = true;  // every write fails
  int32_t place = 100;
  // The new layout cannot be stored, so the check keeps the old 1280-wide layout, leaves the flag
  // clear and judges the position by its margins alone.
  EXPECT_TRUE(CheckScreenPosition(ScreenCoordKind::Left, &place));
  EXPECT_EQ(place, 100);
  EXPECT_FALSE(ScreenLayoutChanged);
  EXPECT_EQ(SavedScreenLayout.width, 1280);

  NoRegistry = false;
  // Once writes work again, the next call stores the 1920-wide layout and rejects the position.
  EXPECT_FALSE(CheckScreenPosition(ScreenCoordKind::Left, &place));
  EXPECT_TRUE(ScreenLayoutChanged);
  EXPECT_EQ(SavedScreenLayout.width, 1920);
}

}  // namespace
