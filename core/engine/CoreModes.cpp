/*
 * Dispatches a command mode number to that mode's interpreter and to its leave and enter steps.
 * Mode 0 has no leave or enter step, and mode 3 or any unknown number does nothing.
 */
#include "core/engine/CoreModes.h"

#include "core/engine/DirectCommands.h"
#include "core/engine/JobStreamCommands.h"
#include "core/engine/ParameterCommands.h"
#include "core/engine/PositioningCommands.h"

void RunModeInterpreter(int32_t mode) {
  switch (mode) {
    case 0: InterpretParameterCommands(); break;
    case 1: InterpretPositioningCommands(); break;
    case 2: InterpretJobStream(); break;
    case 4: InterpretCoreCommands(); break;
    default: break;
  }
}

void LeaveModeInterpreter(int32_t mode) {
  switch (mode) {
    case 1: LeavePositioningMode(); break;
    case 2: LeaveJobStreamMode(); break;
    case 4: LeaveDirectMode(); break;
    default: break;
  }
}

void EnterModeInterpreter(int32_t mode) {
  switch (mode) {
    case 1: EnterPositioningMode(); break;
    case 2: EnterJobStreamMode(); break;
    case 4: EnterDirectMode(); break;
    default: break;
  }
}

// Resets the parameter commands and runs the leave step of modes 1, 2 and 4, whichever mode is
// current.
void ResetModeInterpreters() {
  ResetParameterCommands();
  LeavePositioningMode();
  LeaveJobStreamMode();
  LeaveDirectMode();
}
