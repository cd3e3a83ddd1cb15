#pragma once
#include <cstdint>

// The operating counters by id: totals 900..909 (program, machine, spindle, coolant and
// dosing time in seconds; spindle, coolant and dosing starts; runs of the loaded job and the
// seconds of its last run, -1 for none) and the session counters 1900..1907 in the order
// of 900..907. Another id reads 0.
int32_t GetBDZ(int32_t id);
// Sets a total 900..907; any other id is ignored.
void SetBDZ(int32_t id, int32_t value);

// Adds the milliseconds since the last call to the running times and counts the output
// starts seen since then; also counts job loads and run ends.
void AccumulateBDZ(uint32_t elapsedMs);
// Moves the whole seconds gathered so far into the counters, once they are loaded.
void FoldBDZSeconds();
// Writes the totals into the program store and its mirror, once the counters are loaded.
void StoreBDZ();
// Loads the totals 900..907 from both stores, the larger of the two, and marks the counters
// loaded.
void ReconcileBDZ();

// The milliseconds not yet folded into seconds.
extern uint32_t SpindleMs, CoolantMs, DosingMs, MachineMs, ProgramMs;
extern uint8_t CountersLoaded;
