#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "settings/ParamFiles.h"

// The homing run (program state 3).
extern int32_t HomingState;
// The set-up lines or the one free-move line, and the next entry to send.
extern std::vector<std::string> HomingList;
extern int32_t HomingListIndex;
extern int32_t HomingTick;
// X, Y, Z and the fourth axis in steps as read after the run; -1 from the controller: none.
extern int32_t HomingDifference[4];
// The homing box (FahrMeldung) waits for the main window's timer to show it.
extern uint8_t HomingMsgPending;
// The fourth axis is homed; the run was started by the re-homing command.
extern uint8_t FourthAxisHomed;
extern int32_t RehomingRun;
// A homing parameter was edited or loaded: the next run sends its set-up lines.
inline uint8_t& HomingSetupPending = ParamReloadFlags[1];

// One step of the homing run; pops its state when the run ends.
void HomingStep();
// Stop request: offline or already ending (72) goes to the end (73); a running homing to its
// stop step (80) and cancels a running macro; with no run active only the macro is cancelled.
void StopHoming();
// The main window's key timer: the handwheel's stop button and the stop keys.
void HomingCheckStopEvents();
// A step that has waited longer than limit ms shows error 100 and goes on waiting for the
// homed event (22).
void HomingTimeout(int32_t limit);
// The main window's timer shows the pending homing box.
void ShowHomingMessage();
