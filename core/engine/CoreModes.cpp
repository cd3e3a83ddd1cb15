#include "core/engine/CoreModes.h"

#include "core/engine/ParameterCommands.h"

void RunModeInterpreter(int32_t mode) {
  switch (mode) {
    case 0:
      InterpretParameterCommands();
      break;
    default:
      // Modes 1, 2 and 4 get their interpreters with the positioning, job-stream and
      // direct commands; every other mode runs none.
      break;
  }
}

void ResetModeInterpreters() { ResetParameterCommands(); }
