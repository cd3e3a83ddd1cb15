#pragma once
#include <cstdint>

// The process and thread scheduling that the main window raises at its creation. Each call
// changes the setting only where the system permits it and tells whether it did; nothing
// here fails loudly. errno keeps the cause of a refusal.

// Runs the process on the processors of the bit mask (bit 0: processor 0). With
// QUORVEX_KEEP_AFFINITY set (and not 0) the processors stay as inherited and the call reports
// the refusal.
bool SetProcessAffinity(uint32_t mask);
// The process's high priority class: a lower nice value for the whole process.
bool RaiseProcessPriority();
// The calling thread's highest priority: a lower nice value for that thread alone.
bool RaiseThreadPriority();
// Registers the calling thread as a time-critical audio-like thread: round-robin real-time
// scheduling at its lowest level.
bool RegisterRealtimeThread();
