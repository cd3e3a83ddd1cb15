#include "operations/Digitize.h"

#include "app/ProgramStateStack.h"

// Digitizing comes with its own issue; until then a started run ends at once.
void DigitizeStep() { ZustandOp(POP, 0); }
