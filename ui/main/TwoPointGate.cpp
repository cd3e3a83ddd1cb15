/*
 * Gates the opening and cancelling of a two-point measurement for a main window. Opening refuses
 * at the operator level when user levels are on, then runs the window's checks. A homed or offline
 * machine gets the bar at once. Without homing, soft limits go off and the command state is
 * pushed. Otherwise the reference question is asked and a yes prepares the bar before the homing
 * state is pushed. Cancelling searches the state stack for the run and either hands it step 5 or
 * restores the window directly.
 */
#include "ui/main/TwoPointGate.h"

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SoftLimits.h"
#include "core/host/ReceiveState.h"
#include "core/host/Protocol.h"
#include "manual/HandwheelInput.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"

void OpenTwoPointMeasurement(const TwoPointOpening& w) {
  if (UserLevelsOn && CurrentUserLevel == 0) {
    if (Quorvex) Quorvex->ShowNotPermitted();
    return;
  }
  if (w.checks && !w.checks()) return;
  if (MachineHomed || ControllerOffline) {
    w.prepare(false);
    w.resize();
    return;
  }
  if (!HomingAvailable) {
    ProtocolLine("No reference switches");
    SoftLimitsActive = 0;
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
    return;
  }
  // The question state and handwheel answer mode 2 last only while the question is open, and both
  // are undone before the answer is read, so a refusal leaves the stack as it was.
  ZustandOp(PUSH, ZsQuestion);
  if (Quorvex) Quorvex->HandwheelAnswerMode = 2;
  HandwheelInput.HRGOTOREF = HandwheelInput.HRSTOPP = HandwheelInput.HRSTART = 0;
  const int32_t answer = AskOwnQuestion(w.owner, 3);
  if (Quorvex) Quorvex->HandwheelAnswerMode = 0;
  ZustandOp(POP, 0);
  if (answer != QuestionOk) return;
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  w.prepare(true);
  // The bar is prepared before the homing state is pushed, and resize comes last so the preview
  // fits the panel left beside the bar.
  ZustandOp(PUSH, ZsHoming);
  w.resize();
}

namespace {
// The run is current, or waits below the manual mode its jogging pushed.
bool TwoPointRunOn() {
  // The run counts as on while ZsAngleScale is current or lies anywhere in the first ZustandDepth
  // stack entries.
  if (CurrentZustand == ZsAngleScale) return true;
  for (int32_t i = 0; i < ZustandDepth; ++i)
    if (ZustandStack[i] == ZsAngleScale) return true;
  return false;
}
}  // namespace

void CancelTwoPointMeasurement(const std::function<void()>& restore) {
  // Restoring under a waiting run would leave it on the stack with nothing to do.
  if (TwoPointRunOn()) {
    AngleScaleStep = 5;
    return;
  }
  restore();
}
