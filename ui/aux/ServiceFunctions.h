#pragma once
#include <cstdint>

class QDialog;
class TSteuerung;

// The special-functions sequencer: the state machine of program state 8. A caller sets
// SpecialFunctionSelector and pushes the state; the dispatcher then calls
// RunSpecialFunctions once per heartbeat until the sequencer pops itself.

// One step of the current sub-state, then the checks that follow every step.
void RunSpecialFunctions();
// Shows the current positions in the four axis displays.
void RefreshAxisDisplays();

// Which function runs: 1 status query, 2 signal test, 5 input/output test (chosen in place
// of 2), 3 motor test, 4 parallel-port signal test, 20 laser speed and grey-level test,
// 21 laser cut test, 22 spindle warm-up. Kept after the function ends.
extern int32_t SpecialFunctionSelector;
// The sub-state: 0 the entry, 17 the common end.
extern int32_t SpecialFunctionState;

// The command list a sequence sends, one line outstanding at a time; a line that starts
// with NUL ends it. TestSlotIndex is the line being sent (the sequences' general counter too).
constexpr int kTestCommandSlots = 79;
constexpr int kTestCommandLength = 80;
extern char TestCommandSlots[kTestCommandSlots][kTestCommandLength];
extern int32_t TestSlotIndex;
// Copies at most 79 characters of the line into slot index; an index outside the list is
// ignored.
void SetTestCommandSlot(int32_t index, const char* line);

// The special input (MachineLocked) as the previous step saw it.
extern uint8_t LastSpecialInput;
// 0 nothing, 1 stop, 2 pause: read by the motor test and the laser tests.
extern int32_t TestHaltMode;
// +1 or -1: the direction of the next alternating test move.
extern int32_t TestDirection;
// The sequencer made that window and wants it shown by ShowPendingTestWindows.
extern uint8_t SignalTestWindowPending, MotorTestWindowPending, WarmupWindowPending;
// Set when one of those three windows has closed; the touch window reads and clears it.
extern uint8_t TestWindowClosed;
// The pending action of the input/output test.
extern int32_t IoTestAction;

// The windows of the functions, null while they do not exist.
extern TSteuerung* Steuerung;
extern QDialog *SignaltestformNeu, *Motortestform, *SpindelWarmlaufForm;
extern QDialog *SigTestXP, *SigTestRK, *SigTestRK2;

// The reply time-out of a waiting sub-state: a limit of 0 or less, or a sub-state other
// than the one seen last, only starts the count; a wait beyond limit ms shows error 100 and
// ends the function, closing its windows.
void SpecialFunctionWatchdog(int32_t limitMs);
// Starts the count afresh for the current sub-state at this tick (after a send).
void RestartSpecialFunctionWatchdog();

// Sends one line with ReplyReceived cleared first, goes to sub-state next and starts the
// reply time-out from this send.
void SendSpecialFunctionLine(const char* line, int32_t next);
// A waiting sub-state: true once the reply is in; without it the time-out (TOP) runs.
bool SpecialFunctionReplied();
// One step of a filled list run from sendState, its wait being sendState + 1; a sequence
// starts it with TestSlotIndex 0 in sendState. True once the reply to the last line is in
// (TestSlotIndex then indexes the ending empty line). A job-stream list (perBeat) sends one
// line per step without waiting for replies.
bool TestCommandListStep(int32_t sendState, bool perBeat = false);

// The spindle's "$A" lines: the collet output (bit 0x40) rides along while ColletState and
// SZDZ differ.
const char* SpindleOnLine();
const char* SpindleOffLine();

// Shows each test window whose pending flag is set, modally, while no controller error is
// waiting; frees it afterwards. Called by the main window's 100 ms display timer.
void ShowPendingTestWindows();

// TestHaltMode := 1; breakNow other than 0 first brakes the move ("@B").
void HaltTestRun(int32_t breakNow);
