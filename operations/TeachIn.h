#pragma once

// One step of teach-in (program state 16); pops its state when it ends.
void TeachInStep();
