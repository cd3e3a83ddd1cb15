/*
 * Each test runs the manual set-up and jog sequences of both instances in kAllInstances against a
 * scripted controller and compares the exact lines sent. Set-up sends the speed profiles that need
 * it between "@M0" and "@M1", then reads the axis positions. A jog sends a short lead-in, then a
 * long or raster move, then a brake and position reads. SidePanel() picks out the checks where the
 * two instances differ.
 */
#include "tests/manual/ScriptedManual.h"

#include "app/SoftLimits.h"
#include "settings/ParamFiles.h"

namespace {

using ManualSetUp = ScriptedManual;
using ManualJog = ScriptedManual;

// ParamReloadFlags[2] set means the speed profiles #G80..#G89 (no #G88) are sent, and the flag is
// cleared afterwards. On a second stay only the changed GM1Y goes out, as "#G81,2500"; without the
// flag no profile is sent, and "@M0" is left out as well.
TEST_P(ManualSetUp, SendsOnlyTheProfilesThatChangedSinceTheyWereLastSent) {
  ParamReloadFlags[2] = 1;
  ZustandOp(PUSH, ZsManual);
  // Instances other than Engine are reset explicitly after the push.
  if (GetParam() != Instance::Engine) m().Reset(0);
  RunUntil([&] { return m().ManuellZustand == 6; });
  EXPECT_EQ(Sent(), (Lines{"@M0\r", "#G80,10000\r", "#G81,10000\r", "#G82,10000\r", "#G83,10000\r", "#G84,1000\r",
                            "#G85,1000\r", "#G86,1000\r", "#G87,1000\r", "#G89,100\r", "@M1\r", "@PX\r", "@PY\r",
                            "@PZ\r", "@PU\r"}));
  EXPECT_EQ(ParamReloadFlags[2], 0);
  EXPECT_EQ(CurrentZustand, ZsManual) << "the position read of the sequencer has popped back";

  // Another stay: only the changed speed goes out; without the reload mark none at all.
  for (bool reload : {true, false}) {
    SCOPED_TRACE(reload);
    ZustandOp(POP, 0);
    sent.clear();
    ParamTable[P::GM1Y].value = 2500;
    ParamReloadFlags[2] = reload;
    ZustandOp(PUSH, ZsManual);
    if (GetParam() != Instance::Engine) m().Reset(0);
    RunUntil([&] { return m().ManuellZustand == 6; });
    EXPECT_EQ(Sent(), reload ? (Lines{"@M0\r", "#G81,2500\r", "@M1\r", "@PX\r", "@PY\r", "@PZ\r", "@PU\r"})
                             : (Lines{"@M1\r", "@PX\r", "@PY\r", "@PZ\r", "@PU\r"}));
  }
}

// With MBC set, soft limits are active only when MachineHomed and ReferenceMonitorOn are both 1;
// either one alone gives 0.
TEST_P(ManualSetUp, SoftLimitsComeIntoForceOnlyReferencedHomedAndOnline) {
  ParamTable[P::MBC].value = 1;
  struct Case {
    uint8_t referenced, homed;
    int32_t expected;
  };
  for (const Case c : {Case{1, 1, 1}, Case{1, 0, 0}, Case{0, 1, 0}}) {
    MachineHomed = c.referenced;
    ReferenceMonitorOn = c.homed;
    Enter();
    if (SidePanel()) {
      // The side panel takes the reference afresh before every step, not only in its set-up.
      MachineHomed = c.referenced;
      ReferenceMonitorOn = c.homed;
      Beat();
    }
    EXPECT_EQ(SoftLimitsActive, c.expected);
    ZustandOp(POP, 0);
  }
}

TEST_P(ManualSetUp, OfflineTheMachineRestsInItsOfflineIdle) {
  ControllerOffline = 1;
  Enter();
  EXPECT_EQ(m().ManuellZustand, 74);
  EXPECT_TRUE(Sent().empty());
}

// A single beat of hold sends only the lead-in "x1" and one position read; 200 more idle beats add
// nothing.
TEST_P(ManualJog, ATapMovesOnlyTheLeadIn) {
  Enter();
  m().JogSlow(0, 1);
  Beat();
  m().StopMan();
  RunUntil([&] { return m().ManuellZustand == 6; });
  RunBeats(200);
  EXPECT_EQ(Sent(), (Lines{"$L84,x1\r", "@PX\r"}));
  EXPECT_EQ(m().ManuellZustand, 6);
}

// The fast y- hold sends lead-in "y-1", a read, and, after more than EZ ticks, the long move
// "y-9999999". Two releases send a single "@B\r", everything else is a position read, and
// afterwards the brake flag is clear and the controls are enabled.
TEST_P(ManualJog, AHoldRunsTheLongMoveAfterTheSwitchOverTimeAndBrakesOnceOnRelease) {
  holdMoves = false;
  Enter();
  m().JogFast(1, 0);
  RunUntil([&] { return m().ManuellZustand == 21; });
  holdMoves = true;
  const int32_t leadInEnd = Tick;
  RunUntil([&] { return m().ManuellZustand == 15; });
  EXPECT_GT(Tick - leadInEnd, ParamTable[P::EZ].value) << "the long move waits the switch-over time";
  RunBeats(20);
  m().StopMan();
  m().StopMan();  // a second release does not brake again
  RunUntil([&] { return m().ManuellZustand == 6; });
  const Lines lines = Sent();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "$L81,y-1\r");
  EXPECT_EQ(lines[1], "@PY\r");
  EXPECT_EQ(lines[2], "$L81,y-9999999\r");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "@B\r"), 1);
  EXPECT_EQ(lines.back(), "@PY\r") << "polled until the move-finished event, then read once more";
  for (size_t i = 3; i < lines.size(); ++i)
    if (lines[i] != "@B\r") EXPECT_EQ(lines[i], "@PY\r");
  EXPECT_EQ(m().BrakeRequested, 0);
  EXPECT_EQ(m().ManualControlsEnabled, 1);
}

TEST_P(ManualJog, AJogButtonThatLostTheFocusIsStoppedAsIfReleased) {
  holdMoves = true;
  Enter();
  m().JogSlow(2, 1);
  RunUntil([&] { return m().ManuellZustand == 19; });
  FinishMove();
  RunUntil([&] { return m().ManuellZustand == 15; });
  // Losing focus in running state 15 stops the jog like a release. The engine instance logs the
  // line checked next; the side panel does not.
  window.focusLost = true;
  RunUntil([&] { return m().ManuellZustand == 6; });
  // The side panel stops without the engine's log line.
  EXPECT_EQ(protocol.Has("STopMan in MPOSABFRAGENWARTEN"), !SidePanel());
  const Lines lines = Sent();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "@B\r"), 1);
}

// Raster 3 sends a 1000 step as "$E" with no lead-in, reads twice and sends no brake. ENDLESSRST
// at 1 puts the raster back to endless (0) afterwards.
TEST_P(ManualJog, ARasterStepEndsItselfAndCanReturnTheRasterToEndless) {
  for (int reset : {0, 1}) {
    SCOPED_TRACE(reset);
    ParamTable[P::ENDLESSRST].value = reset;
    Enter();
    m().SetJogRaster(3);
    m().JogSlow(0, 0);
    m().StopMan();  // a release does not brake a raster step
    RunUntil([&] { return m().ManuellZustand == 6; });
    EXPECT_EQ(Sent(), (Lines{"$E84,x-1000\r", "@PX\r", "@PX\r"}));
    EXPECT_EQ(axes[0], -1000);
    EXPECT_EQ(MachinePosition[0], -1000);
    EXPECT_EQ(m().JogRasterIndex, reset ? 0 : 3);
    axes[0] = 0;
    ZustandOp(POP, 0);
  }
}

// Raster 5 is a 100000 step; the stop button during it sends exactly one brake.
TEST_P(ManualJog, TheStopButtonBrakesARasterStep) {
  holdMoves = true;
  Enter();
  m().SetJogRaster(5);
  m().JogSlow(0, 1);
  RunUntil([&] { return m().ManuellZustand == 15; });
  m().StopManBtn();
  RunUntil([&] { return m().ManuellZustand == 6; });
  const Lines lines = Sent();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "$E84,x100000\r");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "@B\r"), 1);
}

// The diagonal lead-in moves x-1, y1. The long move is 9999998 per axis, one less than a straight
// jog's 9999999. The stop reads all four axes because FourthAxisOn is set.
TEST_P(ManualJog, ADiagonalHoldBrakesAndReadsAllFourAxes) {
  FourthAxisOn = 1;
  Enter();
  m().JogDiagonal(1, 0);
  RunUntil([&] { return m().ManuellZustand == 83; });
  holdMoves = true;
  RunUntil([&] { return m().ManuellZustand == 95; });
  m().StopMan();
  RunUntil([&] { return m().ManuellZustand == 6; });
  const Lines lines = Sent();
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ((Lines{lines.begin(), lines.begin() + 4}), (Lines{"$L84,x-1,y1\r", "@PX\r", "@PY\r", "$L84,x-9999998,y9999998\r"}));
  EXPECT_EQ((Lines{lines.end() - 4, lines.end()}), (Lines{"@PX\r", "@PY\r", "@PZ\r", "@PU\r"}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "@B\r"), 1);
  FourthAxisOn = 0;
}

// A diagonal raster step (raster 2 = 100) goes out at once as "$E80,x100,y-100". Reads of x and y,
// then of all four axes, follow.
TEST_P(ManualJog, ADiagonalRasterStepRunsWithoutLeadIn) {
  Enter();
  m().SetJogRaster(2);
  m().JogDiagonal(3, 1);
  RunUntil([&] { return m().ManuellZustand == 6; });
  EXPECT_EQ(Sent(), (Lines{"$E80,x100,y-100\r", "@PX\r", "@PY\r", "@PX\r", "@PY\r", "@PZ\r", "@PU\r"}));
  EXPECT_EQ(axes[0], 100);
  EXPECT_EQ(axes[1], -100);
}

TEST_P(ManualJog, WithRaventoTheIdleMachineSendsItsKeepAliveEveryFiveSeconds) {
  ParamTable[P::RAVENTO].value = 1;
  Enter();
  // 1000 / 5 * 11 = 2200 beats, in which the keep-alive "$L87,u1" must appear exactly twice.
  RunBeats(1000 / 5 * 11);
  const Lines lines = Sent();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "$L87,u1\r"), 2);
}

// Each suite runs once for every instance in kAllInstances.
INSTANTIATE_TEST_SUITE_P(BothInstances, ManualSetUp, kAllInstances);
INSTANTIATE_TEST_SUITE_P(BothInstances, ManualJog, kAllInstances);

}  // namespace
