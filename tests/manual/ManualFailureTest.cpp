/*
 * Each test runs the manual machine through a scripted controller on both instances listed in
 * kAllInstances. Enter() starts manual mode, Beat/RunBeats/RunUntil advance it, and holdMoves,
 * answerPositions and the controller error number shape the replies. ErrorRecorder keeps the
 * numbers of the error messages shown. The checks cover timeouts, controller errors, the not-ready
 * input, offline jogging and the forced Num Lock.
 */
#include "tests/manual/ScriptedManual.h"

#include "core/host/OnlineState.h"
#include "operations/TeachIn.h"
#include "platform/NumLock.h"

namespace {

using ManualFailures = ScriptedManual;

// The jog goes through lead-in state 21 to long move 15. Once position replies stop, error 100
// follows after more than TOP ticks, the machine is back at 6, and the last line sent is the brake
// "@B\r".
TEST_P(ManualFailures, AMissingPositionReplyTimesOutBrakesTheMoveAndShowsError100) {
  ErrorRecorder errors;
  Enter();
  m().JogSlow(0, 1);
  RunUntil([&] { return m().ManuellZustand == 21; });
  holdMoves = true;
  RunUntil([&] { return m().ManuellZustand == 15; });
  answerPositions = false;
  sent.clear();
  const int32_t start = Tick;
  RunUntil([&] { return !errors.numbers.empty(); }, 1000);
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{100});
  EXPECT_GT(Tick - start, ParamTable[P::TOP].value);
  EXPECT_EQ(m().ManuellZustand, 6);
  EXPECT_EQ(Sent().back(), "@B\r") << "the jog does not run on behind an idle display";
}

// Because holdMoves keeps the lead-in from ending, error 100 must come between 2000 and 2100 ticks
// after the jog starts.
TEST_P(ManualFailures, TheLeadInWaitsTwoSecondsForItsEnd) {
  ErrorRecorder errors;
  holdMoves = true;
  Enter();
  m().JogSlow(1, 1);
  const int32_t start = Tick;
  RunUntil([&] { return !errors.numbers.empty(); }, 1000);
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{100});
  EXPECT_GT(Tick - start, 2000);
  EXPECT_LT(Tick - start, 2100);
}

// Errors 14, 33 and 62 are shown as the number + 200, e.g. 214. They end manual mode, clear the
// homed and monitor flags, report the lost reference once, reset the error number and send "@X\r".
TEST_P(ManualFailures, ALimitSwitchOrStopErrorLeavesManualModeUnreferenced) {
  for (int32_t error : {14, 33, 62}) {
    SCOPED_TRACE(error);
    ErrorRecorder errors;
    keepStatusQueries = true;
    MachineHomed = ReferenceMonitorOn = 1;
    Enter();
    m().JogSlow(0, 1);
    RunUntil([&] { return m().ManuellZustand == 21; });
    ControllerErrorNo = error;
    Beat();
    EXPECT_EQ(errors.numbers, std::vector<int32_t>{error + 200});
    EXPECT_EQ(m().ManuellZustand, 0);
    EXPECT_EQ(MachineHomed, 0);
    EXPECT_EQ(ReferenceMonitorOn, 0);
    EXPECT_EQ(window.referenceLost, 1);
    EXPECT_EQ(ControllerErrorNo, 0);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "@X\r"), sent.end());
    EXPECT_EQ(CurrentZustand, ZsCommand) << "manual mode has popped; the outputs go off";
    EXPECT_EQ(CommandOp, 5);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    window.referenceLost = 0;
    MachineStopLatched = 0;
  }
}

// Any other error is shown the same way (50 → 250) but leaves manual mode and the move running.
TEST_P(ManualFailures, OtherControllerErrorsAreShownAndTheMoveGoesOn) {
  ErrorRecorder errors;
  Enter();
  m().JogSlow(0, 1);
  RunUntil([&] { return m().ManuellZustand == 21; });
  ControllerErrorNo = 50;
  Beat();
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{250});
  EXPECT_EQ(CurrentZustand, ZsManual);
  EXPECT_NE(m().ManuellZustand, 0);
  EXPECT_EQ(ControllerErrorNo, 0);
}

// In teach mode the error number stays set over five beats, yet its box appears only once.
TEST_P(ManualFailures, TeachInKeepsTheErrorAndSeesItShownOnce) {
  ErrorRecorder errors;
  ManualTeachMode = 1;
  Enter();
  ControllerErrorNo = 50;
  RunBeats(5);
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{250});
  EXPECT_EQ(ControllerErrorNo, 50);
}

TEST_P(ManualFailures, TheMachineBecomingNotReadyDuringAJogCountsAsError14) {
  ErrorRecorder errors;
  Enter();
  m().JogSlow(0, 1);
  RunBeats(2);
  // Reply byte 10 is treated like controller error 14, so 214 is shown and manual mode is left.
  PutReplyByte(10);  // the not-ready input
  RunBeats(3);
  ASSERT_FALSE(errors.numbers.empty());
  EXPECT_EQ(errors.numbers.front(), 214);
  EXPECT_EQ(m().ManuellZustand, 0);
  EXPECT_NE(CurrentZustand, ZsManual);
}

// Offline, each jog first moves one micrometre per beat in the lead-in and then runs in state 24
// at 1 (slow) or 50 (fast) per beat. A release goes to 74, the axes stop within three beats and
// nothing is sent.
TEST_P(ManualFailures, OfflineAJogCreepsThenRunsUntilReleased) {
  ControllerOffline = 1;
  Enter();
  for (int fast : {0, 1}) {
    SCOPED_TRACE(fast);
    MachinePosition[2] = 0;
    if (fast)
      m().JogFast(2, 0);
    else
      m().JogSlow(2, 0);
    Beat();
    EXPECT_EQ(MachinePosition[2], -1) << "the lead-in moves one micrometre";
    RunUntil([&] { return m().ManuellZustand == 24; });
    const int32_t before = MachinePosition[2];
    RunBeats(10);
    EXPECT_EQ(MachinePosition[2], before - 10 * (fast ? 50 : 1));
    m().StopMan();
    EXPECT_EQ(m().ManuellZustand, 74);
    RunBeats(3);
    EXPECT_EQ(AxesMoving, 0);
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_P(ManualFailures, NumLockIsForcedOnWhileManualModeRunsWhenAsked) {
  static bool lock = false;
  static int writes = 0;
  // The state lives in statics so the capture-free lambdas of the fake backend can reach it.
  static const NumLockBackend fake{[] { return lock; }, [](bool on) {
                                     lock = on;
                                     ++writes;
                                   }};
  SetNumLockBackendForTest(&fake);
  for (int32_t nnl : {1, 0}) {
    SCOPED_TRACE(nnl);
    ParamTable[P::NNL].value = nnl;
    lock = false;
    writes = 0;
    Enter();
    RunBeats(3);
    EXPECT_EQ(lock, nnl == 0);
    EXPECT_EQ(writes, nnl == 0 ? 1 : 0) << "set once, not on every beat";
    ZustandOp(POP, 0);
  }
  // Restores the default backend so later tests do not use the fake.
  SetNumLockBackendForTest(nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothInstances, ManualFailures, kAllInstances);

}  // namespace
