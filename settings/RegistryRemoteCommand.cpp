/*
 * Serves the remote command number in the registry value Command. Each call reads the number and
 * looks up the program state through ZustandOp. Number 99 closes the main window in any state. At
 * rest (idle or job loaded), the numbers select work offsets, reload parameters, park, or queue
 * the reference and start inputs; a number that is not known is overwritten with the state's
 * resting value. In the busy states only 4 (stop) is served, and every other number stays stored
 * until the program is at rest again.
 */
#include "settings/RegistryRemoteCommand.h"

#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/Protocol.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"

namespace {

// The controller's inputs that the commands stand for.
constexpr int32_t kReferenceKeyEvent = 550;
constexpr int32_t kStartInputEvent = 552;
constexpr int32_t kStopInputEvent = 553;

// Writing the number back to Command replaces the request, so the next poll does not serve it
// again.
void Acknowledge(int32_t n) { RegWriteValue(RegValueId::Command, n, 0, nullptr); }
void Record(int32_t cmd) { ProtocolLine("Registry Command=" + std::to_string(cmd)); }

// The active zero point takes the current UX, UY and UZ values.
void TakeActiveZero() {
  ActiveZeroX = ParamTable[P::UX].value;
  ActiveZeroY = ParamTable[P::UY].value;
  ActiveZeroZ = ParamTable[P::UZ].value;
}

// Work offset n (0..5: G54..G59), with the move to its zero point for 54..59.
void SelectWorkOffset(int32_t n, bool moveThere) {
  // Does nothing while USEMULTIPLE0 is 0, not even the move.
  if (ParamTable[P::USEMULTIPLE0].value == 0) return;
  if (!JobFileName.empty()) {
    // The work-offset button applies the offset to the loaded job; it steps to the next one.
    if (Quorvex) {
      // At most six clicks, stopping once the active offset equals n. If it never does, the offset
      // stays where the sixth step left it.
      for (int step = 0; step < 6; ++step) {
        Quorvex->bMultipleZeroClick();
        if (ActiveWorkOffset == n) break;
      }
    }
  } else {
    MakeWorkOffsetActive(n);
    TakeActiveZero();
    RefreshAxisDisplays();
  }
  // The zero-point move runs in both branches whenever it is asked for.
  if (moveThere && Quorvex) Quorvex->sbNullFahrenClick(Quorvex->sbNullFahren);
}

void ReloadParameters(bool jobLoaded) {
  // The offset is applied again after the reload, but only with a job loaded or USEMULTIPLE0 on;
  // the axis displays are always refreshed.
  LoadParamFiles("");
  if (jobLoaded || ParamTable[P::USEMULTIPLE0].value != 0) {
    ActivateWorkOffset(ActiveWorkOffset);
    TakeActiveZero();
  }
  RefreshAxisDisplays();
}

// The commands of both resting states; false for a number they do not know.
bool RestingCommand(int32_t cmd, bool jobLoaded) {
  // The offset is the number minus the base: 56 selects offset 2 (G56) and moves there; 156
  // selects the same offset without moving.
  if (cmd >= 54 && cmd <= 59) {
    Acknowledge(0);
    Record(cmd);
    SelectWorkOffset(cmd - 54, true);
  } else if (cmd >= 154 && cmd <= 159) {
    Acknowledge(0);
    Record(cmd);
    SelectWorkOffset(cmd - 154, false);
  } else if (cmd == 50) {
    Acknowledge(0);
    Record(cmd);
    ReloadParameters(jobLoaded);
  } else if (cmd == 9) {
    // Park acknowledges before it acts, while reference and start queue their input first and
    // acknowledge after.
    Acknowledge(2);
    Record(cmd);
    if (Quorvex) Quorvex->sbParkPositionClick(Quorvex->sbParkPosition);
  } else if (cmd == 5) {
    Record(cmd);
    PushBackEventCode(kReferenceKeyEvent);
    Acknowledge(2);
  } else if (cmd == 3 && jobLoaded) {
    Record(cmd);
    PushBackEventCode(kStartInputEvent);
    Acknowledge(2);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void PollRegistryCommand() {
  const int32_t oem = ParamTable[P::OEM].value;
  // Served only for OEM 6 or 7, or while REGCONTROL is on.
  if (oem != 6 && oem != 7 && ParamTable[P::REGCONTROL].value == 0) return;
  int32_t cmd = 0;
  // A failed read leaves everything as it is.
  if (!RegReadValue(RegValueId::Command, &cmd, nullptr, nullptr, 0)) return;
  // Checked before the state, so 99 closes the program in any state.
  if (cmd == 99) {
    Record(cmd);
    Acknowledge(2);
    if (Quorvex) Quorvex->close();
    return;
  }
  switch (ZustandOp(REQUEST, 0)) {
    case ZsIdle:
      // At idle, 0 is the resting value. Unknown numbers, such as 3 here, are recorded and
      // replaced with 0.
      if (cmd == 0 || RestingCommand(cmd, false)) return;
      Record(cmd);
      Acknowledge(0);
      return;
    case ZsJobLoaded:
      // With a job loaded, 1 is the resting value, so even a 0 is recorded and replaced with 1.
      if (cmd == 1 || RestingCommand(cmd, true)) return;
      Record(cmd);
      Acknowledge(1);
      return;
    case ZsHoming:
    case ZsCommand:
    case ZsPosMove:
    case ZsJobRun:
    case ZsMacro:
    case ZsToolChange:
      // No acknowledgement for other numbers, so they stay in the registry and are read again on
      // each poll.
      if (cmd != 4) return;
      Record(cmd);
      PushBackEventCode(kStopInputEvent);
      Acknowledge(2);
      return;
    // In every other state the value is left untouched.
    default: return;
  }
}
