#pragma once
#include <cstdint>

// The loaded job must be read again: its zero point or the workpiece angle changed.
extern uint8_t JobReloadRequest;

// One step of the streaming job loader, run in program state 1. Clears JobLoadActive when a
// load ends and replaces the state by 0 on its ways out without a usable job.
void LoadJobFile();
