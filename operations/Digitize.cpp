#include "operations/Digitize.h"

#include "app/ProgramStateStack.h"

int32_t DigitizeState = 0;

// Digitizing comes with its own issue; until then a started run ends at once.
void DigitizeStep() {
  DigitizeState = 0;
  ZustandOp(POP, 0);
}

void StopDigitizing() {
  if (DigitizeState != 10) DigitizeState = 87;
}
