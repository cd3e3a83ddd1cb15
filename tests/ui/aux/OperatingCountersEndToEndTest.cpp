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
#include "ui/aux/OperatingCounters.h"
#include "ui/main/Quorvex.h"

namespace {

int32_t Stored(RegValueId id) {
  int32_t v = -1;
  return RegReadValue(id, nullptr, &v, static_cast<char*>(nullptr), 0) ? v : -1;
}
int32_t Mirrored(RegValueId id) {
  int32_t v = -1;
  return ReadCounterMirror(id, &v) ? v : -1;
}

class CountersOnTheLink : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVEX_DEVICE", "sim", 1);
    qvclock::UseManualClock(1000);
    UseInternalCore = 1;
    ExeDir = qvtest::MakeTempDir("program");
    std::filesystem::create_directories(ExeDir + "resources");
    std::filesystem::copy_file(qvtest::SourceDir() + "/resources/WVELKOR.SYS", ExeDir + "resources/WVELKOR.SYS",
                                std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    window.reset();
    TQuorvex::ControllerChannel.Close();
  }
  void StartProgram() {
    window = std::make_unique<TQuorvex>();
    window->SystemTimer->SetEnabled(false);
    // The position publication would write the store on every beat.
    ParamTable[P::POSTOREGISTRY].value = 0;
  }
  // One link tick and one heartbeat at a time, until done (bounded).
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 20000) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      TickLinkTimerByHand();
      window->SystemTimerTimer();
      // The window's 100 ms show timers, on the same clock.
      if (timeGetTime() - lastShow >= 100) {
        lastShow = timeGetTime();
        window->ShowTimerW1Timer();
        window->ShowTimerW2Timer();
      }
      // The start-up notices wait for boxes that no one answers here.
      if (CurrentZustand != ZsCommand && CurrentZustand != ZsIdle && CurrentZustand != ZsJobLoaded)
        ZustandOp(POP, 0);
    }
    return done();
  }
  void BeatFor(uint32_t ms) {
    const uint32_t end = timeGetTime() + ms;
    BeatUntil([end] { return static_cast<int32_t>(timeGetTime() - end) >= 0; });
  }
  bool CheckDone() { return BeatUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }); }

  uint32_t lastShow = 0;
  ProtocolCapture protocol;
  // Any box that would wait for a user is closed (the welcome window).
  ModalAnswers answers{[](QDialog* d) {
    d->done(1);
    return 1;
  }};
  std::unique_ptr<TQuorvex> window;
};

TEST_F(CountersOnTheLink, TheSpindleRunsUpItsCountersAndBothStoresFollowEachSecond) {
  StartProgram();
  ASSERT_TRUE(CheckDone());
  EXPECT_EQ(ControllerOffline, 0);
  EXPECT_TRUE(protocol.Has("BDZ 900 : 0"));
  EXPECT_TRUE(protocol.Has("BDZ 907 : 0"));
  EXPECT_EQ(CountersLoaded, 1);

  TQuorvex::ControllerChannel.SendString("@Q242,1\r");
  ReplyReceived = 0;
  TQuorvex::ControllerChannel.SendString("@X\r");
  ASSERT_TRUE(BeatUntil([] { return Output242On == 1; }, 20000)) << "the status reply reports the spindle";
  BeatFor(4500);
  EXPECT_EQ(GetBDZ(905), 1);
  EXPECT_EQ(GetBDZ(1905), 1);
  EXPECT_GE(GetBDZ(902), 3);
  EXPECT_GE(GetBDZ(1902), 3);
  EXPECT_GE(GetBDZ(900), GetBDZ(902));
  // Within the next second both stores hold the totals.
  const int32_t spindle = GetBDZ(902);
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
  RegWriteValue(RegValueId::TSpTime, 0, 120, nullptr);  // lowered by hand in one store
  WriteCounterMirror(RegValueId::TSpTime, 900);
  StartProgram();
  ASSERT_TRUE(CheckDone());
  EXPECT_TRUE(protocol.Has("BDZ 900 : 5000"));
  EXPECT_TRUE(protocol.Has("Fehler bei BDZ 902 : 900 , 120"));
  EXPECT_EQ(GetBDZ(902), 900);
  EXPECT_GE(GetBDZ(900), 5000);
  BeatFor(1100);
  EXPECT_EQ(Stored(RegValueId::TSpTime), 900) << "the lowered store is mended";
  EXPECT_GT(Stored(RegValueId::TOpTime), 5000);
}

}  // namespace
