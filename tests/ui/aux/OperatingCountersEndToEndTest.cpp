// The operating counters on the real road: the main window's heartbeat and command channel,
// the in-process control core, the link and the simulated controller, on the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <QDialog>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "core/engine/LinkTimer.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/Clock.h"
#include "settings/CounterMirror.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/aux/ProgramOnTheLink.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/main/Quorvex.h"

namespace {

// Reads a counter from the registry. -1 marks a failed read, so a missing value can be told apart
// from 0.
int32_t Stored(RegValueId id) {
  int32_t v = -1;
  return RegReadValue(id, nullptr, &v, static_cast<char*>(nullptr), 0) ? v : -1;
}
// The same check for the counter mirror, with -1 again marking a failed read.
int32_t Mirrored(RegValueId id) {
  int32_t v = -1;
  return ReadCounterMirror(id, &v) ? v : -1;
}

class CountersOnTheLink : public ProgramOnTheLink {};

TEST_F(CountersOnTheLink, TheSpindleRunsUpItsCountersAndBothStoresFollowEachSecond) {
  StartProgram();
  ASSERT_TRUE(CheckDone());
  EXPECT_EQ(ControllerOffline, 0);
  // With fresh stores, reconciling logs both 900 and 907 at 0.
  EXPECT_TRUE(protocol.Has("BDZ 900 : 0"));
  EXPECT_TRUE(protocol.Has("BDZ 907 : 0"));
  EXPECT_EQ(CountersLoaded, 1);

  TQuorvex::ControllerChannel.SendString("@Q242,1\r");
  ReplyReceived = 0;
  TQuorvex::ControllerChannel.SendString("@X\r");
  ASSERT_TRUE(BeatUntil([] { return Output242On == 1; }, 20000)) << "the status reply reports the spindle";
  // After 4500 ms with the spindle on, one start and at least three spindle seconds are counted
  // under both the 9xx and the 19xx ids. Operating time is not below spindle time.
  BeatFor(4500);
  EXPECT_EQ(GetBDZ(905), 1);
  EXPECT_EQ(GetBDZ(1905), 1);
  EXPECT_GE(GetBDZ(902), 3);
  EXPECT_GE(GetBDZ(1902), 3);
  EXPECT_GE(GetBDZ(900), GetBDZ(902));
  // Within the next second both stores hold the totals.
  const int32_t spindle = GetBDZ(902);
  // 1100 ms more includes one store, so the registry and the mirror then equal the running totals.
  BeatFor(1100);
  EXPECT_GT(GetBDZ(902), spindle);
  EXPECT_EQ(Stored(RegValueId::TSpTime), GetBDZ(902));
  EXPECT_EQ(Mirrored(RegValueId::TSpTime), GetBDZ(902));
  EXPECT_EQ(Stored(RegValueId::TSpSt), 1);
  EXPECT_EQ(Mirrored(RegValueId::TSpSt), 1);
  EXPECT_EQ(Stored(RegValueId::TOpTime), GetBDZ(900));
}

TEST_F(CountersOnTheLink, ALaterStartTakesTheLargerOfTwoStores) {
  RegWriteValue(RegValueId::TOpTime, 0, 5000, nullptr);
  WriteCounterMirror(RegValueId::TOpTime, 5000);
  // Here the mirror's 900 beats the registry's 120 for spindle time. The log line gives the mirror
  // value first, then the registry value.
  RegWriteValue(RegValueId::TSpTime, 0, 120, nullptr);  // lowered by hand in one store
  WriteCounterMirror(RegValueId::TSpTime, 900);
  StartProgram();
  ASSERT_TRUE(CheckDone());
  EXPECT_TRUE(protocol.Has("BDZ 900 : 5000"));
  EXPECT_TRUE(protocol.Has("Fehler bei BDZ 902 : 900 , 120"));
  EXPECT_EQ(GetBDZ(902), 900);
  EXPECT_GE(GetBDZ(900), 5000);
  BeatFor(1100);
  // The next second's store writes 900 back into the registry.
  EXPECT_EQ(Stored(RegValueId::TSpTime), 900) << "the lowered store is mended";
  EXPECT_GT(Stored(RegValueId::TOpTime), 5000);
}

}  // namespace
