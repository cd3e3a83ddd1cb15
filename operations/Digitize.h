#pragma once

// One step of digitizing (program state 15); pops its state when it ends.
void DigitizeStep();
