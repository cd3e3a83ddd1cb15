#include "app/PositionDisplay.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"

namespace {

// The stop rows both stops share: softstick, targeted move and its end. False: no such row.
bool SharedStopRow(int32_t& state) {
  if (state >= 203 && state <= 210) state = 211;
  else if (state >= 306 && state <= 309) state = 316;
  else if (state >= 311 && state <= 315) state = 330;
  else return false;
  return true;
}

}  // namespace

void ManualMachine::StopMan() {
  const int32_t s = ManuellZustand;
  if (s == 4 || s == 17 || s == 20 || s == 21) {
    ManuellZustand = 6;
  } else if (s == 2 || s == 1) {
    ManuellZustand = 3;
  } else if (ControllerOffline) {
    if (JogRasterIndex == 0) ManuellZustand = 74;
  } else if (s == 19 || s == 6) {
    // The lead-in runs to its end; state 21 sees the release.
  } else if (SharedStopRow(ManuellZustand)) {
  } else if (JogRasterIndex == 0 && BrakeRequested == 0) {
    ManuellZustand = 7;
    BrakeRequested = 1;
  }
  JogReleased = 1;
}

void ManualMachine::StopManBtn() {
  const int32_t s = ManuellZustand;
  if (s == 4 || s == 17 || s == 20 || s == 21 || s == 2) {
    ManuellZustand = 6;
  } else if (ControllerOffline) {
    ManuellZustand = 74;
  } else if (s == 19 || s == 6 || SharedStopRow(ManuellZustand)) {
  } else if (s >= 501 && s <= 598) {
    // The handwheel's own stop request answers here once handwheel mode exists.
  } else if (BrakeRequested == 0) {
    ManuellZustand = 7;
    BrakeRequested = 1;
  }
  JogReleased = 1;
}

void ManualMachine::SwitchManualOutputs(int32_t which) {
  if (ControllerOffline || (ManuellZustand != 0 && ManuellZustand != 6 && ManuellZustand != 501)) return;
  if (which == 0) SpindleOn = CoolantOn = AuxOutputOn = PilotLaserOn = 0;
  if (which == 1) SpindleOn = !SpindleOn;
  if (which == 2) CoolantOn = !CoolantOn;
  if (which == 3) {
    AuxOutputOn = !AuxOutputOn;
    PilotLaserOn = !PilotLaserOn;
  }
  CommandOp = 5;
  ZustandOp(PUSH, ZsCommand);
}

void ManualMachine::ShowManualPosition(int32_t axis) {
  if (axis < 0 || axis > 3 || (axis == 3 && !FourthAxisOn)) return;
  const int32_t position = MachinePosition[axis];
  if (position == LastShownPosition[axis]) return;
  if (SavedPositionDisplayShown) UpdatePositionDisplay(axis, position);
  LastShownPosition[axis] = position;
  Window().ShowPosition(axis, position);
}

void ManualMachine::DisableManualControls() {
  ManualControlsEnabled = 0;
  Window().SetControlsEnabled(false);
}

void ManualMachine::EnableManualControls() {
  ManualControlsEnabled = 1;
  Window().SetControlsEnabled(true);
}
