#include "operations/TeachIn.h"

#include "app/ProgramStateStack.h"

int32_t ManualTeachMode = 0;

// Teach-in comes with its own issue; until then a started run ends at once.
void TeachInStep() { ZustandOp(POP, 0); }
