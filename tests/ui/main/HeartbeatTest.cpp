/*
 * Drives the classic window's heartbeat pieces: the system timer handler, the error show timer and
 * periodic housekeeping. Most tests stop the system timer and call the handlers directly. Two
 * tests instead let the real timers run, pumping the Qt event loop through RunUntil. A
 * ProtocolCapture records log lines so the tests can check what each beat wrote.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/StateDispatcher.h"
#include "app/ThreadedTimer.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "settings/RegistryValues.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/main/Quorvex.h"

namespace {

// Processes events in 5 ms slices until done holds or 15000 ms pass. It returns done once more so
// a condition met on the last slice still counts.
bool RunUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

class Heartbeat : public testing::Test {
 protected:
  ProtocolCapture protocol;
};

// SYSTIMER becomes the system timer's interval and is logged. Constructing the window leaves the
// state at ZsCommand.
TEST_F(Heartbeat, TheWindowStartsTheConnectionCheckAndItsTimer) {
  ParamTable[P::SYSTIMER].value = 12;
  TQuorvex classic;
  EXPECT_EQ(CurrentZustand, ZsCommand);
  ASSERT_NE(classic.SystemTimer, nullptr);
  EXPECT_EQ(classic.SystemTimer->Interval(), 12);
  EXPECT_TRUE(protocol.Has("Systemtimer Interval : 12"));
}

// With REGCONTROL set, the running heartbeat reads a command from the registry. Command 5 is
// logged, the registry's command is reset to 0, and event code 550 is queued. The test waits until
// the "Registry Command=2" line appears.
TEST_F(Heartbeat, TheRunningProgramStepsItsStatesAndServesTheRemoteCommand) {
  ParamTable[P::REGCONTROL].value = 1;
  TQuorvex classic;
  // The connection check, its start-up notices, then idle.
  ASSERT_TRUE(RunUntil([] { return StartupCheckDone && CurrentZustand == ZsIdle && ZustandDepth == 0; }));
  EXPECT_EQ(RegInt(RegValueId::State), ZsIdle);
  classic.KeyTimerW->stop();  // the key timer would take the code the command queues
  SetRegInt(RegValueId::Command, 5);
  ASSERT_TRUE(RunUntil([&] { return protocol.Has("Registry Command=2"); }));
  EXPECT_TRUE(protocol.Has("Registry Command=5"));
  EXPECT_EQ(RegInt(RegValueId::Command), 0);
  EXPECT_EQ(PopEventCode(), 550);
}

// The first beat dispatches ZsFirmwarePrompt, which opens a question box. The two beats fired
// inside that box only log that they are blocked, so ErrorQuit is not taken and the box result
// stays 0. Clicking No then closes the box, leaving the window idle with TimerBusy back at 0.
TEST_F(Heartbeat, ABeatInsideABoxOpenedByABeatSkipsTheDispatcher) {
  TQuorvex classic;
  classic.SystemTimer->SetEnabled(false);
  while (ZustandDepth > 0) ZustandOp(POP, 0);
  FirmwareUpdateDue = 1;
  ZustandOp(PUSH, ZsFirmwarePrompt);
  int nested = 0;
  ModalAnswers answers([&](QDialog* d) {
    auto* box = static_cast<TFrage*>(d);
    // A dispatch now would take this remote answer; the nested beat must not.
    SetRegInt(RegValueId::ErrorQuit, 1);
    classic.SystemTimerTimer();
    classic.SystemTimerTimer();
    nested = box->result();
    box->B2FrageClick();
    return box->result();
  });
  classic.SystemTimerTimer();
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(classic.TimerBusy, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  int blocked = 0;
  for (const std::string& l : protocol.Texts()) blocked += l == "TimerFunc blockiert, act=1";
  // Exactly one blocked line per nested beat.
  EXPECT_EQ(blocked, 2);
  // The next beat dispatches again.
  ZustandOp(PUSH, ZsStartNotice);
  classic.SystemTimerTimer();
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

// The guard clears only when more than 200 ms have passed since GuardTick. At exactly 200 ms it
// stays, and at 201 ms it is cleared, with Tick following the manual clock to 50201.
TEST_F(Heartbeat, TheDialogGuardIsClearedTwoHundredMillisecondsAfterTheClick) {
  qvclock::UseManualClock(50000);
  TQuorvex classic;
  classic.SystemTimer->SetEnabled(false);
  classic.DialogGuard = 1;
  GuardTick = 50000;
  qvclock::AdvanceManualClock(200);
  classic.SystemTimerTimer();
  EXPECT_EQ(classic.DialogGuard, 1);
  qvclock::AdvanceManualClock(1);
  classic.SystemTimerTimer();
  EXPECT_EQ(classic.DialogGuard, 0);
  EXPECT_EQ(Tick, 50201);
}

// Error numbers below 400 are left alone. From 400 on, the error waits while BoxFormExists is set,
// is shown once, and is reset to 0, so the extra call shows nothing more. Number 402 while online
// only sets ControllerOffline and clears the number, without a box.
TEST_F(Heartbeat, AControllerErrorFrom400OnWaitsForNoBoxAndShowsOnce) {
  TQuorvex classic;
  classic.SystemTimer->SetEnabled(false);
  classic.ShowTimerW2->stop();
  EXPECT_EQ(classic.ShowTimerW2->interval(), 100);
  while (ZustandDepth > 0) ZustandOp(POP, 0);
  ZustandOp(PUSH, ZsJobRun);  // a running job: going offline shows no box of its own
  ErrorBoxesClosed boxes;
  ControllerErrorNo = 399;
  classic.ShowTimerW2Timer();
  EXPECT_EQ(boxes.count, 0) << "the operations take the lower numbers";
  ControllerErrorNo = 400;
  BoxFormExists = 1;
  classic.ShowTimerW2Timer();
  EXPECT_EQ(boxes.count, 0) << "a box is open";
  BoxFormExists = 0;
  classic.ShowTimerW2Timer();
  classic.ShowTimerW2Timer();
  EXPECT_EQ(boxes.count, 1);
  EXPECT_EQ(ControllerErrorNo, 0);
  // A lost controller while online only goes offline.
  ControllerOffline = 0;
  ControllerErrorNo = 402;
  classic.ShowTimerW2Timer();
  EXPECT_EQ(boxes.count, 1);
  EXPECT_EQ(ControllerOffline, 1);
  EXPECT_EQ(ControllerErrorNo, 0);
}

// The 100 ms slot adds elapsed time whenever more than 100 ms have passed, and the 1 s slot stores
// the counter. Tracing from -2000: -1890 adds 110, -900 reaches 1100, -40 reaches 1960, and 70
// reaches 2070 across the wrap. Then 1100 reaches 3100 and 2200 reaches 4200, so the counter ends
// at 4.
TEST_F(Heartbeat, TheCounterSlotsKeepFiringAcrossTheWrapOfTheTick) {
  TQuorvex classic;
  classic.SystemTimer->SetEnabled(false);
  HousekeepingHeld = 0;
  ReconcileBDZ();
  Tick = -2000;  // 49.7 days of uptime, two seconds before the unsigned tick wraps
  classic.PeriodicHousekeeping();
  SetBDZ(900, 0);
  ProgramMs = 0;
  const struct {
    int32_t tick;
    bool stores;  // the 1 s slot fired
  } beats[] = {{-1950, false}, {-1890, false}, {-900, true}, {-40, false}, {70, false}, {150, true},
               {1100, false}, {2200, true}};
  int64_t gathered = 0, gatheredAtStore = 0;
  int32_t last100 = -2000;
  for (const auto& b : beats) {
    SCOPED_TRACE(b.tick);
    Tick = b.tick;
    classic.PeriodicHousekeeping();
    // Elapsed time is an unsigned difference, so 70 after -40 counts as 110 ms despite the sign
    // change.
    if (static_cast<uint32_t>(b.tick) - static_cast<uint32_t>(last100) > 100u) {
      gathered += static_cast<uint32_t>(b.tick) - static_cast<uint32_t>(last100);
      last100 = b.tick;
    }
    EXPECT_EQ(int64_t{GetBDZ(900)} * 1000 + ProgramMs, gathered);
    if (b.stores) gatheredAtStore = gathered;
    // The counter only advances on storing beats. At tick 150, 2070 ms have been gathered, so it
    // reads 2 until 2200 raises it to 4.
    EXPECT_EQ(GetBDZ(900), gatheredAtStore / 1000);
    int32_t stored = -1;
    RegReadValue(RegValueId::TOpTime, nullptr, &stored, static_cast<char*>(nullptr), 0);
    if (b.stores) EXPECT_EQ(stored, GetBDZ(900));
  }
  EXPECT_EQ(gathered, 4200);
  EXPECT_EQ(GetBDZ(900), 4);
}

}  // namespace
