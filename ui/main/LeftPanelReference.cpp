// The reference question that the heartbeat asks while the left panel is shown and the
// machine is not referenced; jogging from the panel waits for its answer.
#include "app/ErrorDisplay.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SoftLimits.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/main/ReferenceQuestion.h"

int32_t AskReferenceQuestion(TQuorvex& w) {
  // While the box is open it is published in the global Frage and HandwheelAnswerMode is set, with
  // the answer flags cleared. Both are reset after Ask returns.
  auto* box = new TFrage(&w);
  Frage = box;
  w.HandwheelAnswerMode = 1;
  ClearHandwheelAnswerFlags();
  const int32_t answer = box->Ask(3);
  w.HandwheelAnswerMode = 0;
  delete box;
  Frage = nullptr;
  return answer;
}

// Returns false when the operator declines or when no question is needed because the machine is
// homed or offline. With a controller error while the panel is shown, it returns true without
// asking.
bool TQuorvex::AskReferenceRun() {
  if (ControllerErrorNo > 0 && LeftPanelShown) return true;
  if (MachineHomed || ControllerOffline) return false;
  // Without reference switches no question is asked. Soft limits are switched off and the command
  // state is pushed, as when the operator declines.
  if (!HomingAvailable) {
    ProtocolLine("No reference switches");
    SoftLimitsActive = 0;
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
    return true;
  }
  const int32_t answer = AskReferenceQuestion(*this);
  if (answer == QuestionOk) {
    // With the guard open, error 12 is shown instead of starting the homing run.
    if (GuardOpen)
      ShowError(12);
    else
      ZustandOp(PUSH, ZsHoming);
    return true;
  }
  if (answer == QuestionNo) {
    ProtocolLine("Reject reference move");
    if (!RehomingPossible && ParamTable[P::MBC].value) WarnUnreferenced();
    SoftLimitsActive = 0;
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
    return false;
  }
  // Any other answer clears the wheel, feed and spindle counters and the answer flags, then
  // returns true.
  HandwheelInput.WheelCount = HandwheelInput.FeedCount = HandwheelInput.SpindleCount = 0;
  ClearHandwheelAnswerFlags();
  return true;
}
