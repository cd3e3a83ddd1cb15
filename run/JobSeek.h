#pragma once
#include <cstdint>
#include <vector>

// The source line of job command n of the current run is entry n (from 1). The table is
// sized to its full length when a run first counts its commands, not at start.
constexpr int32_t kSourceLineTableSize = 13000000;
extern std::vector<int32_t> SourceLineTable;
// Cleared as soon as a command number reaches the table's size.
extern uint8_t SourceLineTableValid;
// 1 while SeekJobCommand replays the job.
extern uint8_t Seeking;
// The position reached by the last replay (machine micrometres).
struct SeekPoint {
  int32_t X, Y, Z, U;
};
extern SeekPoint SeekPosition;

// The source line of command n; 1 while the table is invalid or does not hold n.
int32_t SourceLineOfCommand(int32_t n);
// Replays the job up to command n (-2: counts the whole job) without sending anything; kind
// 1 the plot formats, 3 DIN/ISO and ISEL. Returns the number of commands.
int32_t SeekJobCommand(int32_t n, int32_t kind, int32_t replay);
