#pragma once

// Serves the registry value Command (and its twin Stat): another program writes a command
// number, the program acknowledges it (2 for a command that starts an activity, 0 or 1 at
// rest) and carries it out. Called by the dispatcher once per beat in the states 0, 1, 3,
// 5, 6, 7, 12 and 13, and only while OEM is 6 or 7 or REGCONTROL is on.
void PollRegistryCommand();
