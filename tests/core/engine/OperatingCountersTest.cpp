#include <gtest/gtest.h>

#include <string>

#include "core/engine/CoreEnvironment.h"
#include "core/engine/OperatingCounters.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "tests/core/engine/CoreTestSupport.h"

namespace {
constexpr const char* kKey = "Software\\Talvio\\Quorvex\\0";

TEST_F(CoreEngineTest, WithBszZeroNothingIsCountedOrWritten) {
  Open();
  EXPECT_EQ(Send("&H1\r&H3\r"), "&H1,0\r&H3,0\r");
  EXPECT_EQ(Send("#H1,42\r"), "\r");
  for (const char* name : {"WVELKORBSZ1", "WVELKORBSZ2", "WVELKORBSZ3", "WVELKORBSZ4"})
    EXPECT_FALSE(store::ValueExists(kKey, name)) << name;
}

TEST_F(CoreEngineTest, CountersLiveInTheStoreUnderTheProgramsNames) {
  Open();
  ASSERT_EQ(Send("#C16,3\r"), "\r");
  ASSERT_EQ(Send("#H1,42\r#H4,9\r"), "\r\r");
  EXPECT_EQ(store::ReadDword(kKey, "WVELKORBSZ1"), 42);
  EXPECT_EQ(store::ReadDword(kKey, "WVELKORBSZ4"), 9);
  CountOutputSwitchOn(0);
  CountOutputSwitchOn(0);
  CountOutputSwitchOn(1);
  EXPECT_EQ(Send("&H1\r&H2\r&H4\r"), "&H1,44\r&H2,1\r&H4,9\r");
  EXPECT_EQ(store::ReadDword(kKey, "WVELKORBSZ1"), 44);
  // Another program changed the value: the store is read anew.
  store::WriteDword(kKey, "WVELKORBSZ1", 100);
  EXPECT_EQ(Send("&H1\r"), "&H1,100\r");
  // A negative value counts as 0, as the program's own reads take it.
  store::WriteDword(kKey, "WVELKORBSZ4", -5);
  EXPECT_EQ(Send("&H4\r"), "&H4,0\r");
}

TEST_F(CoreEngineTest, TheFifthCounterIsReadOnlyAndAlwaysRead) {
  store::WriteDword(kKey, "WVELKORBSZ5", 77);
  Open();
  EXPECT_EQ(Send("&H5\r"), "&H5,77\r");
}

TEST_F(CoreEngineTest, RunningTimeCountsCoreSecondsAndSurvivesAReload) {
  Open();
  ASSERT_EQ(Send("#C16,4\r"), "\r");
  Cycles(1, 12000);
  ASSERT_EQ(Send("#H3,100\r"), "\r");
  // Setting the counter clears its time mark: the next update adds the whole core clock.
  Cycles(1, 1000);
  EXPECT_EQ(Send("&H3\r"), "&H3,113\r");
  Cycles(1, 5000);
  EXPECT_EQ(Send("&H3\r"), "&H3,118\r");
  // The reload starts the core clock again at 0; the counter must not go back.
  ASSERT_EQ(Send("#X\r"), "\r");
  EXPECT_EQ(Send("&H3\r"), "&H3,118\r");
  Cycles(1, 3000);
  EXPECT_EQ(Send("&H3\r"), "&H3,121\r");
}

TEST_F(CoreEngineTest, TheHostChoosesTheCountersKey) {
  Open();
  ASSERT_EQ(Send("#C16,1\r"), "\r");
  SetOperatingCounterKey("Software\\Talvio\\Quorvex\\7");
  ASSERT_EQ(Send("#H1,5\r"), "\r");
  EXPECT_EQ(store::ReadDword("Software\\Talvio\\Quorvex\\7", "WVELKORBSZ1"), 5);
  EXPECT_FALSE(store::ValueExists(kKey, "WVELKORBSZ1"));
  // No key: the store is switched off.
  SetOperatingCounterKey("");
  ASSERT_EQ(Send("#H1,6\r"), "\r");
  EXPECT_EQ(Send("&H1\r"), "&H1,0\r");
  EXPECT_EQ(store::ReadDword("Software\\Talvio\\Quorvex\\7", "WVELKORBSZ1"), 5);
}
}  // namespace
