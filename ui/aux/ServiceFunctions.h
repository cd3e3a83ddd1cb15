#pragma once

// One step of the special-functions sequencer (program state 8); pops its state when done.
void RunSpecialFunctions();
// Shows the current positions in the four axis displays.
void RefreshAxisDisplays();
