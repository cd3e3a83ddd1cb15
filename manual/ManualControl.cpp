/*
 * Carries out the manual machine's stop, end, output and display requests by moving ManuellZustand
 * to the state that ends the current activity and by updating its window. StopMan serves released
 * jog keys and StopManBtn the Stop button. Both try the shared stop row for running move groups,
 * and both set JogReleased. EndeMan only acts from idle-like states, pops the pushed program state
 * and restores the position display flag. Output requests toggle flags and push the command
 * program state, and positions are formatted only when an axis value changed.
 */
#include <cstdio>

#include "app/MotionMessageBox.h"
#include "app/PositionDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/UnitArithmetic.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "manual/ManualSupport.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "ui/aux/PosInfo.h"

using manual::Par;

namespace {

bool IdleLike(int32_t state) {
  // EndeMan refuses any other state and logs it.
  for (int32_t s : {6, 74, 203, 500, 501, 599, 7, 8})
    if (state == s) return true;
  return false;
}

}  // namespace

bool ManualMachine::SharedStopRow() {
  int32_t& state = ManuellZustand;
  // Maps running groups to their stop states: 203..210 to 211, 306..309 to 316, 311..315 to 330.
  // Any other state returns false, so the caller goes on to its next rule.
  if (state >= 203 && state <= 210) {
    state = 211;
  } else if (state >= 306 && state <= 309) {
    state = 316;
    // The spindle wait message of the targeted move goes with the move.
    if (TargetedMoveBoxShown && FahrMeldung) {
      delete FahrMeldung;
      FahrMeldung = nullptr;
      TargetedMoveBoxShown = 0;
    }
  } else if (state >= 311 && state <= 315) {
    state = 330;
  } else {
    return false;
  }
  return true;
}

void ManualMachine::StopMan() {
  const int32_t s = ManuellZustand;
  // Handwheel states 590..595 keep their state and only raise the handwheel stop flag.
  if (s >= 590 && s <= 595) {
    HandwheelInput.HRSTOPP = 1;
  } else if (s == 4 || s == 17 || s == 20 || s == 21) {
    ManuellZustand = 6;
  } else if (s == 2 || s == 1) {
    ManuellZustand = 3;
  } else if (ControllerOffline) {
    // Offline, only the endless raster (index 0) stops at 74; with a raster step the state is left
    // as it is.
    if (JogRasterIndex == 0) ManuellZustand = 74;
  } else if (s == 19 || s == 6) {
    // The lead-in runs to its end; state 21 sees the release.
  } else if (SharedStopRow()) {
  } else if (JogRasterIndex == 0 && BrakeRequested == 0) {
    // BrakeRequested lets a second release pass without sending the machine to the brake state
    // again.
    ManuellZustand = 7;
    BrakeRequested = 1;
  }
  JogReleased = 1;
  // A box is unchecked only when its output is off.
  if (SpindleOn == 0) Window().UncheckSpindleBoxes();
  if (CoolantOn == 0) Window().UncheckCoolantBoxes();
  // With FIRK set and the guard open, the guarded controls are disabled again.
  if (Par(P::FIRK) && GuardOpen) Window().DisableGuardedControls();
}

void ManualMachine::StopManBtn() {
  const int32_t s = ManuellZustand;
  if (s == 4 || s == 17 || s == 20 || s == 21) {
    ManuellZustand = 6;
  } else if (s == 2) {
    // The set-up queue switched the controller to parameter mode: 3 sends "@M1\r" first.
    ManuellZustand = 3;
  } else if (ControllerOffline) {
    // Unlike StopMan, the button stops offline at 74 whatever the raster.
    ManuellZustand = 74;
  } else if (s == 19 || s == 6 || SharedStopRow()) {
  } else if (s >= 501 && s <= 598) {
    // In the handwheel range 501..598 the stop flag is raised only while the axes move.
    if (AxesMoving) HandwheelInput.HRSTOPP = 1;
  } else if (BrakeRequested == 0) {
    ManuellZustand = 7;
    BrakeRequested = 1;
  }
  JogReleased = 1;
}

void ManualMachine::EndeMan() {
  // The side panel has its own end and never touches the program state stack here.
  if (SidePanel) {
    SidePanelEnd();
    return;
  }
  const int32_t s = ManuellZustand;
  if (!IdleLike(s)) {
    ProtocolLineFormat("EndeMan - Zustand - %d", s);
    return;
  }
  // State 203 first sends "@M1\r".
  if (s == 203) Send("@M1\r");
  ManuellZustand = 0;
  // With nothing pushed there is no state to leave: a pop would only raise the stack error box.
  const bool pushed = ZustandDepth > 0;
  if (!pushed) ProtocolLine("EndeMan - kein Zustand gesetzt");
  if (!Window().ManualUiIsDialog()) {
    ProtocolLine("manuell - EndeMan - Schließt Touch Sidepanel");
    // The pop happens only if the touch panel actually closed and a state was pushed.
    if (Window().CloseTouchPanel() && pushed) ZustandOp(POP, 0);
  } else {
    // The angle-and-scale measurement keeps control of its own state.
    if (!(CurrentZustand == ZsAngleScale && !TouchUiActive) && pushed) ZustandOp(POP, 0);
    Window().SetTouchPanelClosed();
  }
  // When the dialog is not closed here, the pending display is dropped.
  if (!Window().CloseDialogOnEnd()) DialogShowPending = 0;
  if (!ControllerOffline) SwitchManualOutputs(0);
  PositionDisplayShown = SavedPositionDisplayShown;
}

void ManualMachine::SwitchManualOutputs(int32_t which) {
  // Accepted only while online and in state 0, 6 or 501; otherwise nothing changes and no command
  // is pushed.
  if (ControllerOffline || (ManuellZustand != 0 && ManuellZustand != 6 && ManuellZustand != 501)) return;
  // Kind 0 clears all four flags and still pushes the command; kinds 1..3 each toggle their flags,
  // so kind 1 with the spindle off turns it on.
  if (which == 0) {
    Window().OutputsSwitchedOff();
    SpindleOn = CoolantOn = AuxOutputOn = PilotLaserOn = 0;
  }
  if (which == 1) SpindleOn = !SpindleOn;
  if (which == 2) CoolantOn = !CoolantOn;
  // On the side panel the auxiliary pair is left alone while the manual dialog is shown.
  if (which == 3 && !(SidePanel && Window().ManualDialogShown())) {
    AuxOutputOn = !AuxOutputOn;
    PilotLaserOn = !PilotLaserOn;
  }
  // CommandOp is set before the push so that the pushed command state finds it.
  CommandOp = 5;
  ZustandOp(PUSH, ZsCommand);
}

void ManualMachine::SetSpindleCoolantState(int32_t which, int32_t value) {
  if (which == 1) SpindleOn = value ? 1 : 0;
  if (which == 2) CoolantOn = value ? 1 : 0;
}

void ManualMachine::ShowJogLabels() {
  static const std::array<const char*, 4> kLabels[4] = {
      {"X-", "X+", "Y+", "Y-"}, {"Y+", "Y-", "X+", "X-"}, {"X+", "X-", "Y-", "Y+"}, {"Y-", "Y+", "X-", "X+"}};
  const int32_t to = Par(P::TO);
  // TO 1..3 picks a rotated label set and any other value uses set 0; TO 2 gives X+, X-, Y-, Y+.
  std::array<const char*, 4> labels = kLabels[to >= 1 && to <= 3 ? to : 0];
  // With TO 3 and KORVANIT, the last two labels become X+ and X-.
  if (to == 3 && Par(P::KORVANIT)) {
    labels[2] = "X+";
    labels[3] = "X-";
  }
  Window().ShowJogLabels(labels, Par(P::ZAXDIS) != 0);
}

namespace {
std::string PositionText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.3f", value);
  return text;
}
}  // namespace

void ManualMachine::ShowManualPosition(int32_t axis) {
  if (axis < 0 || axis > 3 || (axis == 3 && !FourthAxisOn)) return;
  int32_t position = MachinePosition[axis];
  // Unchanged values return early, which also skips the position display update.
  if (position == LastShownPosition[axis]) return;
  if (SavedPositionDisplayShown) UpdatePositionDisplay(axis, position);
  LastShownPosition[axis] = position;
  if (axis == 3 && Par(P::UT)) {
    // A tangential axis turns endlessly: shown as its angle within one turn, in degrees.
    if (SidePanel) {
      // A full turn stays 360.000 on the side panel.
      while (position > 360000) position -= 360000;
      while (position < 0) position += 360000;
    } else {
      // The dialog reduces the angle by modulo, so 720000 shows as 0.000, while the side panel's
      // loops keep it at 360.000. Either way -1000 becomes 359000.
      position %= 360000;
      if (position < 0) position += 360000;
    }
    // An angle is shown in degrees without unit conversion, and both labels get the same text.
    MachinePositionText[axis] = WorkPositionText[axis] = PositionText(position * 0.001);
  } else {
    static const int kZero[4] = {P::UX, P::UY, P::UZ, P::X4U};
    MachinePositionText[axis] = PositionText(LengthToDisplayUnit(position * 0.001));
    // The workpiece value subtracts the axis's zero parameter before the unit conversion.
    WorkPositionText[axis] = PositionText(LengthToDisplayUnit((position - Par(kZero[axis])) * 0.001));
  }
  // The window gets the raw value together with both texts.
  Window().ShowPosition(axis, MachinePosition[axis], MachinePositionText[axis], WorkPositionText[axis]);
}

void ManualMachine::DisableManualControls() {
  // The flag is kept in step with the window's enabled state.
  ManualControlsEnabled = 0;
  Window().SetControlsEnabled(false);
}

void ManualMachine::EnableManualControls() {
  ManualControlsEnabled = 1;
  Window().SetControlsEnabled(true);
}
