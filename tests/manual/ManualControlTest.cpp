/*
 * Tests drive a ManualMachine directly, with RecordingWindow in place of its window, so each call
 * the machine makes on its window shows up as a counter or a stored text. The fixture's
 * constructor resets the shared globals (offline flag, moving axes, guard, the four outputs, the
 * event-code queue) and gives every key-table entry a distinct code. Its destructor pops every
 * pushed program state and zeroes the parameters the tests set, so the next test starts at stack
 * depth 0. Input travels the way real codes do: Code() queues one event code and runs
 * HandleManualInputCodes once. The tests cover the stop table, leaving manual mode, output
 * switching, key and command codes, the position display and the jog labels.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/aux/PosInfo.h"

namespace {

// Returns the code configured for a key function by scanning the names for an exact match, or -1
// if none matches; with the fixture's table, entry n answers n + 1.
int32_t Key(const char* name) {
  for (int n = 0; n < kKeyNames; ++n)
    if (std::strcmp(KeyFunctionName(n), name) == 0) return KeyCodeTable[n];
  return -1;
}

// Records what the machine asks of its window.
class RecordingWindow : public ManualWindow {
 public:
  // The axis picks the slot, so only 0..3 may reach here; the raw position is ignored and only the
  // two formatted texts are kept.
  void ShowPosition(int axis, int32_t, const std::string& machine, const std::string& work) override {
    ++writes;
    machineText[axis] = machine;
    workText[axis] = work;
  }
  // The labels are copied into strings so a whole std::array<std::string, 4> can be compared
  // against a case.
  void ShowJogLabels(const std::array<const char*, 4>& l, bool zSwapped) override {
    labels = {l[0], l[1], l[2], l[3]};
    zLabelsSwapped = zSwapped;
  }
  void ShowRaster(int32_t index) override { raster = index; }
  void UncheckSpindleBoxes() override { ++spindleUnchecked; }
  void UncheckCoolantBoxes() override { ++coolantUnchecked; }
  void DisableGuardedControls() override { ++guardedDisabled; }
  void ToggleSpindleBox() override { ++spindleToggled; }
  void ToggleCoolantBox() override { ++coolantToggled; }
  // Reports the dialog as closed and counts each request, so the tests can check exactly how many
  // exits closed it.
  bool CloseDialogOnEnd() override { ++dialogClosed; return true; }

  int writes = 0;
  std::string machineText[4], workText[4];
  std::array<std::string, 4> labels;
  bool zLabelsSwapped = false;
  // Starts at -1 so that a shown raster of 0 can be told apart from no call at all.
  int32_t raster = -1;
  int spindleUnchecked = 0, coolantUnchecked = 0, guardedDisabled = 0;
  int spindleToggled = 0, coolantToggled = 0, dialogClosed = 0;
};

class ManualControl : public testing::Test {
 protected:
  ManualControl() {
    m.SetWindow(&window);
    ControllerOffline = 0;
    AxesMoving = 0;
    GuardOpen = 0;
    SpindleOn = CoolantOn = AuxOutputOn = PilotLaserOn = 0;
    ClearEventCodes();
    // Codes n + 1 keep every key's code non-zero and distinct, which Key() relies on to tell the
    // functions apart.
    for (int n = 0; n < kKeyFileEntries; ++n) KeyCodeTable[n] = n + 1;
  }
  ~ManualControl() override {
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    for (int p : {P::FIRK, P::SULPER, P::TO, P::KORVANIT, P::UT, P::ZAXDIS, P::ZHKENA}) ParamTable[p].value = 0;
    ThcInputsActive = 0;
    FourthAxisOn = 0;
    ControllerOffline = 0;
    GuardOpen = 0;
    ClearEventCodes();
  }

  // One queued code and one pass of the handler, so each call handles exactly the code passed in.
  void Code(int32_t c) {
    QueueEventCode(c);
    m.HandleManualInputCodes();
  }

  ManualMachine m;
  RecordingWindow window;
  ProtocolCapture protocol;
};

// Each case names a start state, whether the stop button (StopManBtn) or a release (StopMan) is
// used, the offline flag and the raster, then the expected state, brake request and handwheel
// stop. For example, state 1 online goes to 3 on a release but to 7 with a brake on the button.
// Offline, the same button press goes to 74 with no brake.
TEST_F(ManualControl, StopTable) {
  struct Case {
    int32_t state;
    bool button, offline;
    int32_t raster;
    int32_t after;
    int32_t brake;  // BrakeRequested afterwards
    uint8_t handwheelStop;
  };
  const Case cases[] = {
      // Handwheel moves: the release asks the handwheel to stop, even offline.
      {592, false, false, 0, 592, 0, 1}, {592, false, true, 0, 592, 0, 1},
      {4, false, false, 0, 6, 0, 0},     {21, true, false, 0, 6, 0, 0},
      // The set-up queue: both end it, so "@M1\r" is sent before idling.
      {2, false, false, 0, 3, 0, 0},     {2, true, false, 0, 3, 0, 0},
      {1, false, false, 0, 3, 0, 0},     {1, true, false, 0, 7, 1, 0},
      {1, true, true, 0, 74, 0, 0},
      // Offline: a release ends only endless jogs; the button ends everything.
      {22, false, true, 0, 74, 0, 0},    {70, false, true, 3, 70, 0, 0},
      {70, true, true, 3, 74, 0, 0},
      {19, false, false, 0, 19, 0, 0},   {19, true, false, 0, 19, 0, 0},
      {205, false, false, 0, 211, 0, 0}, {307, true, false, 0, 316, 0, 0},
      {312, false, false, 0, 330, 0, 0}, {6, true, false, 0, 6, 0, 0},
      // A release does not brake a raster step; the button does.
      {18, false, false, 0, 7, 1, 0},    {25, false, false, 3, 25, 0, 0},
      {25, true, false, 3, 7, 1, 0},
      {510, false, false, 0, 7, 1, 0},   {510, true, false, 0, 510, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << (c.button ? " button" : " release")
                                    << (c.offline ? " offline" : " online") << " raster " << c.raster);
    m.ManuellZustand = c.state;
    m.JogRasterIndex = c.raster;
    m.BrakeRequested = 0;
    m.JogReleased = 0;
    HandwheelInput.HRSTOPP = 0;
    ControllerOffline = c.offline;
    // The axes are reported as moving in every case, because the handwheel stop is only asked for
    // while they move, as the check after the loop shows.
    AxesMoving = 1;
    c.button ? m.StopManBtn() : m.StopMan();
    EXPECT_EQ(m.ManuellZustand, c.after);
    EXPECT_EQ(m.BrakeRequested, c.brake);
    EXPECT_EQ(HandwheelInput.HRSTOPP, c.handwheelStop);
    EXPECT_EQ(m.JogReleased, 1);
  }
  // The handwheel's button stop only asks while the axes move; a brake already asked is
  // not asked again.
  m.ManuellZustand = 510;
  HandwheelInput.HRSTOPP = 0;
  AxesMoving = 0;
  m.StopManBtn();
  EXPECT_EQ(HandwheelInput.HRSTOPP, 0);
  // With a brake already requested, the button leaves running state 15 untouched.
  m.ManuellZustand = 15;
  m.BrakeRequested = 1;
  m.StopManBtn();
  EXPECT_EQ(m.ManuellZustand, 15);
}

// In idle with the spindle on, a release unchecks only the coolant box. Guarded controls are
// disabled only when the guard is open and FIRK is set, and the stop button does not disable them
// a second time.
TEST_F(ManualControl, ReleaseUnchecksSwitchedOffOutputsAndHonoursTheGuardOption) {
  m.ManuellZustand = 6;
  SpindleOn = 1;
  m.StopMan();
  EXPECT_EQ(window.spindleUnchecked, 0);
  EXPECT_EQ(window.coolantUnchecked, 1);
  EXPECT_EQ(window.guardedDisabled, 0);
  GuardOpen = 1;
  m.StopMan();
  EXPECT_EQ(window.guardedDisabled, 0);
  ParamTable[P::FIRK].value = 1;
  m.StopMan();
  EXPECT_EQ(window.guardedDisabled, 1);
  m.StopManBtn();
  EXPECT_EQ(window.guardedDisabled, 1);
}

// From each of these eight states, EndeMan returns to 0, switches the spindle off, restores the
// saved position-display flag and pops manual mode. The command sequencer is then left on output
// operation 5, and the window is asked to close once per state.
TEST_F(ManualControl, LeavingOnlyFromIdleLikeStates) {
  for (int32_t state : {6, 74, 203, 500, 501, 599, 7, 8}) {
    SCOPED_TRACE(state);
    ZustandOp(PUSH, ZsManual);
    m.ManuellZustand = state;
    m.SavedPositionDisplayShown = 1;
    m.DialogShowPending = 1;
    SpindleOn = 1;
    m.EndeMan();
    EXPECT_EQ(m.ManuellZustand, 0);
    EXPECT_EQ(SpindleOn, 0);
    EXPECT_EQ(PositionDisplayShown, 1);
    // Manual mode popped, the sequencer sends the outputs.
    EXPECT_EQ(CurrentZustand, ZsCommand);
    EXPECT_EQ(CommandOp, 5);
    ZustandOp(POP, 0);
    EXPECT_EQ(ZustandDepth, 0);
  }
  // Eight closes, one for each accepted state; the refused states in the next loop add none.
  EXPECT_EQ(window.dialogClosed, 8);
  // Leaving the softstick ends its direct-command mode.
  EXPECT_TRUE(protocol.Has("@M1"));
  // From these states EndeMan only logs the state number and changes neither the state, the stack
  // nor the outputs.
  for (int32_t state : {0, 3, 12, 25, 204, 330}) {
    SCOPED_TRACE(state);
    ZustandOp(PUSH, ZsManual);
    m.ManuellZustand = state;
    SpindleOn = 1;
    m.EndeMan();
    EXPECT_EQ(m.ManuellZustand, state);
    EXPECT_EQ(CurrentZustand, ZsManual);
    EXPECT_EQ(SpindleOn, 1);
    EXPECT_TRUE(protocol.Has("EndeMan - Zustand - " + std::to_string(state)));
    ZustandOp(POP, 0);
  }
  EXPECT_EQ(window.dialogClosed, 8);
}

TEST_F(ManualControl, LeavingWithNothingPushedShowsNoStackError) {
  // Counts error boxes while in scope; leaving with nothing pushed must show none and only log
  // "EndeMan - kein Zustand gesetzt".
  ErrorBoxesClosed boxes;
  ControllerOffline = 1;
  m.ManuellZustand = 6;
  m.EndeMan();
  EXPECT_EQ(boxes.count, 0);
  EXPECT_EQ(m.ManuellZustand, 0);
  EXPECT_EQ(CurrentZustand, 0);
  EXPECT_TRUE(protocol.Has("EndeMan - kein Zustand gesetzt"));
}

TEST_F(ManualControl, LeavingOfflineKeepsTheOutputsAndForgetsAnUnshownDialog) {
  // A bare ManualWindow replaces the recorder, so the machine runs on the base window's callbacks.
  ManualWindow none;
  m.SetWindow(&none);
  ControllerOffline = 1;
  ZustandOp(PUSH, ZsManual);
  m.ManuellZustand = 74;
  m.DialogShowPending = 1;
  SpindleOn = 1;
  m.EndeMan();
  EXPECT_EQ(SpindleOn, 1);
  EXPECT_EQ(m.DialogShowPending, 0);
  EXPECT_EQ(ZustandDepth, 0);
}

TEST_F(ManualControl, OutputsAreSwitchedOnlyIdleAndOnline) {
  struct Case {
    int32_t state;
    uint8_t offline;
    bool switched;
  };
  // The outputs switch in states 0, 6 and 501 when online; they stay off offline or in states 12
  // and 74. The trace value is state * 10 + offline, e.g. 61 for state 6 offline.
  const Case cases[] = {{0, 0, true}, {6, 0, true}, {501, 0, true}, {6, 1, false}, {12, 0, false}, {74, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 10 + c.offline);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    CommandOp = 0;
    SpindleOn = 0;
    m.ManuellZustand = c.state;
    ControllerOffline = c.offline;
    m.SwitchManualOutputs(1);
    EXPECT_EQ(SpindleOn, c.switched ? 1 : 0);
    // Switching pushes the command state with operation 5; otherwise the stack stays at idle.
    EXPECT_EQ(CurrentZustand, c.switched ? ZsCommand : ZsIdle);
    EXPECT_EQ(CommandOp, c.switched ? 5 : 0);
  }
}

// Stopping from state 307, by release or by button, goes to 316, sets the global FahrMeldung to
// nullptr and clears TargetedMoveBoxShown.
TEST_F(ManualControl, StoppingATargetedMoveFreesItsSpindleMessage) {
  for (bool button : {false, true}) {
    SCOPED_TRACE(button);
    m.ManuellZustand = 307;
    m.TargetedMoveBoxShown = 1;
    FahrMeldung = new TFahrMeldung(nullptr);
    button ? m.StopManBtn() : m.StopMan();
    EXPECT_EQ(m.ManuellZustand, 316);
    EXPECT_EQ(FahrMeldung, nullptr);
    EXPECT_EQ(m.TargetedMoveBoxShown, 0);
  }
  // A box the targeted move did not open stays.
  m.ManuellZustand = 308;
  TFahrMeldung other(nullptr);
  FahrMeldung = &other;
  m.StopManBtn();
  EXPECT_EQ(FahrMeldung, &other);
  FahrMeldung = nullptr;
}

// Selector 3 toggles the aux output and the pilot laser together, so two calls leave both off.
// Selector 0 clears all four outputs and starts operation 5. The handwheel spindle speed reads -1
// until a handwheel is present.
TEST_F(ManualControl, AuxiliaryPairTogglesBackAndAllOffClearsEverything) {
  m.ManuellZustand = 6;
  m.SwitchManualOutputs(3);
  m.SwitchManualOutputs(3);
  EXPECT_EQ(AuxOutputOn, 0);
  EXPECT_EQ(PilotLaserOn, 0);
  SpindleOn = CoolantOn = AuxOutputOn = PilotLaserOn = 1;
  m.SwitchManualOutputs(0);
  EXPECT_EQ(SpindleOn + CoolantOn + AuxOutputOn + PilotLaserOn, 0);
  EXPECT_EQ(CommandOp, 5);
  m.SetSpindleCoolantState(2, 7);
  EXPECT_EQ(CoolantOn, 1);
  EXPECT_EQ(m.GetHandwheelSpindleSpeed(), -1);
  HandwheelInput.Present = 1;
  m.HandwheelSpindleValue = 120;
  EXPECT_EQ(m.GetHandwheelSpindleSpeed(), 120);
}

// The commands checked here use profile 84 for a slow x jog and 82 for a fast z jog (elsewhere 85
// for slow y, 81 for fast y). A command key while a jog key is held leads to 18. A repeat with no
// release in between leads to 12. A release, which is the key code + 128, brakes to 7 and clears
// both the held and the pending key.
TEST_F(ManualControl, JogKeysSlowFastRepeatAndRelease) {
  m.ManuellZustand = 6;
  Code(Key("movexp"));
  EXPECT_EQ(m.ManualCommandBuffers[0].rfind("$L84,x", 0), 0u) << m.ManualCommandBuffers[0];
  EXPECT_EQ(m.HeldKeyCode, Key("movexp"));
  // Commands wait while a jog key is held.
  Code(Key("move0xy"));
  EXPECT_EQ(m.ManuellZustand, 18);
  // A repeat without release in idle goes straight to the long move.
  m.ManuellZustand = 6;
  Code(Key("movexp"));
  EXPECT_EQ(m.ManuellZustand, 12);
  Code(Key("movexp") + 128);
  EXPECT_EQ(m.ManuellZustand, 7);
  EXPECT_EQ(m.HeldKeyCode, 0);
  EXPECT_EQ(m.PendingKeyCode, 0);
  // "alt" held: fast; Z keys follow ZAXDIS.
  m.ManuellZustand = 6;
  m.BrakeRequested = 0;
  Code(Key("alt"));
  ParamTable[P::ZAXDIS].value = 1;
  // With ZAXDIS set, the z+ key produces a minus step, "z-1".
  Code(Key("movezp"));
  EXPECT_EQ(m.ManualCommandBuffers[0].rfind("$L82,z-1", 0), 0u) << m.ManualCommandBuffers[0];
}

// Pressing alt during a held jog brakes to 7 and remembers the jog key. That key is pressed again
// only once the state is back at 6 and AxesMoving is 0, and the restarted jog uses the fast
// profile 81 instead of the slow 85.
TEST_F(ManualControl, AltDuringAHeldJogRestartsItAtTheOtherSpeedOnceTheAxesStand) {
  m.ManuellZustand = 6;
  Code(Key("moveyp"));
  EXPECT_EQ(m.ManualCommandBuffers[0].rfind("$L85,y", 0), 0u);
  Code(Key("alt"));
  EXPECT_EQ(m.ManuellZustand, 7);
  EXPECT_EQ(m.PendingKeyCode, Key("moveyp"));
  // Still braking: nothing is pressed again.
  AxesMoving = 1;
  m.ManuellZustand = 6;
  m.HandleManualInputCodes();
  EXPECT_EQ(m.PendingKeyCode, Key("moveyp"));
  AxesMoving = 0;
  m.HandleManualInputCodes();
  EXPECT_EQ(m.PendingKeyCode, 0);
  EXPECT_EQ(m.ManualCommandBuffers[0].rfind("$L81,y", 0), 0u) << m.ManualCommandBuffers[0];
}

TEST_F(ManualControl, CommandCodes) {
  struct Case {
    const char* key;
    int32_t add;  // 1000 with "alt", 2000 with "shift"
    int32_t rasterBefore, rasterAfter;
  };
  // setdist steps the raster by one and wraps from 9 to 0. setdist10i sets 9, setdistendless sets
  // 0 and setdist1m sets 3. With a modifier held, the plainly configured setdist1m no longer
  // matches, so the raster stays at 0.
  const Case cases[] = {
      {"setdist", 0, 0, 1},  {"setdist", 0, 9, 0},          {"setdist10i", 0, 0, 9},
      {"setdistendless", 0, 5, 0}, {"setdist1m", 0, 0, 3},
      // A shifted or alt code matches only a key configured with that value.
      {"setdist1m", 2000, 0, 0},   {"setdist1m", 1000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " +" << c.add);
    m.ManuellZustand = 6;
    m.JogRasterIndex = c.rasterBefore;
    if (c.add & 1000) Code(Key("alt"));
    if (c.add & 2000) Code(Key("shift"));
    Code(Key(c.key));
    EXPECT_EQ(m.JogRasterIndex, c.rasterAfter);
    // Both modifiers are released after each case so none carries into the next one.
    Code(Key("alt") + 128);
    Code(Key("shift") + 128);
  }
  // A key configured as 2099 is reached with "shift" held.
  KeyCodeTable[50] = 2099;
  ASSERT_STREQ(KeyFunctionName(50), "setdist1m");
  m.JogRasterIndex = 0;
  Code(Key("shift"));
  Code(99);
  EXPECT_EQ(m.JogRasterIndex, 3);
}

// Ten presses from raster 0 show 1..9 and then 0, so the cycle has ten positions.
TEST_F(ManualControl, SetdistCyclesThroughTheStepsBackToEndless) {
  m.ManuellZustand = 6;
  for (int i = 1; i <= 10; ++i) {
    Code(Key("setdist"));
    EXPECT_EQ(window.raster, i % 10);
  }
  EXPECT_EQ(m.JogRasterIndex, 0);
}

// Each key toggles its box once; the second spindle press, with the guard open, adds nothing.
TEST_F(ManualControl, SpindleAndCoolantKeysToggleTheBoxesUnlessTheGuardIsOpen) {
  m.ManuellZustand = 6;
  Code(Key("spindle"));
  Code(Key("mister"));
  GuardOpen = 1;
  Code(Key("spindle"));
  EXPECT_EQ(window.spindleToggled, 1);
  EXPECT_EQ(window.coolantToggled, 1);
}

TEST_F(ManualControl, CodesForTheMainWindowArePushedBackBeforeLeaving) {
  struct Case {
    int32_t code;
    bool sulper;
    bool leaves;
  };
  // start, esc, stop and code 550 end manual mode and are put back into the queue for the main
  // window. stop with SULPER set, and move0z, are handled here and leave the state at 6.
  const Case cases[] = {{Key("start"), false, true}, {Key("esc"), false, true}, {Key("stop"), false, true},
                        {Key("stop"), true, false},  {550, false, true},        {Key("move0z"), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << (c.sulper ? " SULPER" : ""));
    ParamTable[P::SULPER].value = c.sulper;
    ClearEventCodes();
    ZustandOp(PUSH, ZsManual);
    m.ManuellZustand = 6;
    ControllerOffline = 1;  // no output switching on the way out
    Code(c.code);
    EXPECT_EQ(m.ManuellZustand, c.leaves ? 0 : 6);
    EXPECT_EQ(HasEventCode(), c.leaves);
    if (c.leaves) EXPECT_EQ(PopEventCode(), c.code);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
  // "stop" while a move runs stops it instead.
  m.ManuellZustand = 15;
  m.ManualControlsEnabled = 0;
  ControllerOffline = 0;
  Code(Key("stop"));
  EXPECT_EQ(m.ManuellZustand, 7);
}

// With THC inputs active and ZHKENA at 4, code 555 holds a z+ jog (state 18). A 556 during that up
// jog brakes it and is queued again. A later 556 from idle holds z-, and 812 ends the down hold
// with a brake.
TEST_F(ManualControl, TorchHeightInputsJogZ) {
  ThcInputsActive = 1;
  ParamTable[P::ZHKENA].value = 4;
  m.ManuellZustand = 6;
  Code(555);
  EXPECT_EQ(m.ThcJogUpHeld, 1);
  EXPECT_EQ(m.HeldKeyCode, Key("movezp"));
  EXPECT_EQ(m.ManuellZustand, 18);
  // 556 while up: stops and comes back for the down jog.
  Code(556);
  EXPECT_EQ(m.ManuellZustand, 7);
  EXPECT_EQ(m.HeldKeyCode, 0);
  ASSERT_TRUE(HasEventCode());
  EXPECT_EQ(PopEventCode(), 556);
  m.ManuellZustand = 6;
  Code(556);
  EXPECT_EQ(m.HeldKeyCode, Key("movezm"));
  m.BrakeRequested = 0;
  Code(812);
  EXPECT_EQ(m.ThcJogDownHeld, 0);
  EXPECT_EQ(m.ManuellZustand, 7);
  // Without the torch-height mode 555 is a code for the main window.
  ParamTable[P::ZHKENA].value = 1;
  m.ManuellZustand = 6;
  m.HeldKeyCode = 0;
  ControllerOffline = 1;
  ZustandOp(PUSH, ZsManual);
  Code(555);
  EXPECT_EQ(m.ManuellZustand, 0);
}

// In set-up state 3 the handler takes nothing, so the code is still queued.
TEST_F(ManualControl, NothingBeforeTheSetUpIsDone) {
  m.ManuellZustand = 3;
  QueueEventCode(Key("movexp"));
  m.HandleManualInputCodes();
  EXPECT_TRUE(HasEventCode());
}

// 12345 is shown as "12.345". With UX at 10000 the work text is 12345 - 10000 = 2345, padded to "
// 2.345". An unchanged value is not written again until the cache is invalidated.
TEST_F(ManualControl, PositionLabelsAreWrittenOncePerChange) {
  MachinePosition[0] = 12345;
  ParamTable[P::UX].value = 10000;
  m.ShowManualPosition(0);
  m.ShowManualPosition(0);
  EXPECT_EQ(window.writes, 1);
  EXPECT_EQ(window.machineText[0], "12.345");
  EXPECT_EQ(window.workText[0], " 2.345");
  m.InvalidatePositionCache();
  m.ShowManualPosition(0);
  EXPECT_EQ(window.writes, 2);
  // Without a fourth axis, and outside 0..3, nothing.
  m.ShowManualPosition(3);
  m.ShowManualPosition(4);
  m.ShowManualPosition(-1);
  EXPECT_EQ(window.writes, 2);
  ParamTable[P::UX].value = 0;
}

// With UT set, the fourth axis is reduced into one turn of 360000. For example, 725500 - 2 *
// 360000 = 5500 gives " 5.500", and -90000 + 360000 gives "270.000". Machine and work texts match.
TEST_F(ManualControl, TangentialFourthAxisIsShownWithinOneTurn) {
  FourthAxisOn = 1;
  ParamTable[P::UT].value = 1;
  const struct {
    int32_t position;
    const char* text;
  } cases[] = {{725500, " 5.500"}, {-90000, "270.000"}, {360000, " 0.000"}, {-720000, " 0.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    MachinePosition[3] = c.position;
    m.ShowManualPosition(3);
    EXPECT_EQ(window.machineText[3], c.text);
    EXPECT_EQ(window.workText[3], c.text);
  }
  MachinePosition[3] = 0;
}

TEST_F(ManualControl, JogLabelsFollowTheKeyOrientation) {
  struct Case {
    int32_t to, korvanit;
    std::array<std::string, 4> labels;
  };
  // TO picks one of four orientations, and 7 falls back to orientation 0. KORVANIT swaps the X
  // pair with TO 3 but changes nothing with TO 2.
  const Case cases[] = {{0, 0, {"X-", "X+", "Y+", "Y-"}}, {1, 0, {"Y+", "Y-", "X+", "X-"}},
                        {2, 0, {"X+", "X-", "Y-", "Y+"}}, {3, 0, {"Y-", "Y+", "X-", "X+"}},
                        {3, 1, {"Y-", "Y+", "X+", "X-"}}, {2, 1, {"X+", "X-", "Y-", "Y+"}},
                        {7, 0, {"X-", "X+", "Y+", "Y-"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to * 10 + c.korvanit);
    ParamTable[P::TO].value = c.to;
    ParamTable[P::KORVANIT].value = c.korvanit;
    m.ShowJogLabels();
    EXPECT_EQ(window.labels, c.labels);
  }
}

}  // namespace
