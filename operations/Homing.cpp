#include "operations/Homing.h"

#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "operations/Macro.h"

int32_t HomingState = 0;

namespace {
constexpr int32_t kHomingEnding = 72;
constexpr int32_t kHomingEnd = 73;
constexpr int32_t kHomingStop = 80;
}  // namespace

// The homing moves come with their own issue; until then a started run ends at once.
void HomingStep() {
  HomingState = 0;
  ZustandOp(POP, 0);
}

void StopHoming() {
  if (ControllerOffline || HomingState == kHomingEnding) {
    HomingState = kHomingEnd;
  } else if (HomingState != 0) {
    HomingState = kHomingStop;
    CancelMacro();
  } else {
    CancelMacro();
  }
}
