#pragma once
#include <cstdint>

// The program's scheduler: every heartbeat runs one step of the state machine that owns the
// current program state, then publishes the state in the registry value State.
void ZustandDispatch();

// Set once per run: the news was offered, the backup was made, the system allows the backup.
extern uint8_t NewsShown;
extern uint8_t BackupDone;
extern uint8_t BackupAllowedByWindows;

// The number last written to State (-1 before the first) and the result of the previous
// sequencer pass (-1 before the first).
extern int32_t LastPublishedState;
extern int32_t LastSequencerResult;

// Tests: the sequencer step that state 5's passes call (nullptr: COMMANDSENDEN).
using SequencerStepFunction = int32_t (*)();
void SetSequencerStepForTest(SequencerStepFunction step);

// The dispatcher's side of the two-point angle and scale measurement (state 23).
void AngleScaleStep23();
