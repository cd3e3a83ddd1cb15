#include "ui/aux/ServiceFunctions.h"

#include "app/PositionDisplay.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "ui/main/Quorvex.h"

// The tests and status windows come with their own issue; until then the sequencer has
// nothing to run and leaves its state.
void RunSpecialFunctions() { ZustandOp(POP, 0); }

void RefreshAxisDisplays() {
  for (int axis = 0; axis < 4; ++axis) UpdatePositionDisplay(axis, MachinePosition[axis]);
}

int32_t SpecialFunctionSelector = 0;
uint8_t TestRunHaltRequested = 0;
uint8_t TestWindowClosed = 0;

void HaltTestRun(int32_t breakNow) {
  TestRunHaltRequested = 1;
  if (breakNow) TQuorvex::ControllerChannel.SendString("@B\r");
}
