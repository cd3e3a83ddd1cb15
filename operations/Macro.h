#pragma once
#include <cstdint>
#include <string>

struct MacroCommand;

// The macro executor (program state 12).

// The macro that program state 12 runs when it is pushed; 0 once it has ended.
extern int32_t PendingMacro;
// Macros may run (cleared when the controller has neither macros nor a tool changer).
extern int32_t MacrosEnabled;
// The executor's sub-state, the job-stream lines the macro sent, the command it is at.
extern int32_t MacroState;
extern int32_t MacroCommandsSent;
extern MacroCommand* MacroCursor;
extern int32_t MacroTick;
// The step counters of the job-stream path's single-axis homing and torch-height probe.
extern int32_t MacroHomeStep;
extern int32_t MacroProbeStep;
// The core mode the "@M" reply gave at the start of the job-stream path.
extern int32_t MacroModeDigit;
// The macro moves or waits: it gets its message box (MakroMeldung).
extern int32_t MacroNeedsBox;
extern int32_t MacroOverrideRequest;
extern uint8_t MacroCancelledWhileHoming;
// X, Y, Z and fourth-axis offsets (micrometres) that macros set; the job run adds them.
extern int32_t MacroOffset[4];
// The torch-height control was switched on by a macro.
extern int32_t ThcOn;
// The torch-height correction cycle, shared with the job run: the deviation the receive side
// reports, the step "@GZ" carries, the direction now and at the last cycle (-2..2), a hold
// request and the tick of the last cycle.
extern int8_t ThcDeviation;
extern int32_t ThcZStep;
extern int32_t ThcDirection, ThcLastDirection;
extern int32_t ThcHoldRequest;
extern int32_t ThcLastTick;

// One step of the running macro; pops its state when the macro ends.
void MacroStep();
// Cancels the running macro by its sub-state: a multi-step command or a direct-path macro
// brakes and finishes, a job-stream macro leaves its state at once.
void CancelMacro();
// A waiting step that stays longer than limit ms shows error 100 (the controller goes
// offline and the next step ends the macro); a limit of 0 or less restarts the count.
void MacroWatchdog(int32_t limit);
// The macro's text in the main window's status bar (panel 6); emptied with clear.
void ShowMacroStatus(bool clear);

// The positioning line of a motion command (types 1 to 11, 14, 18, 19), with prefix "V" on
// the job-stream path and "$E" on the direct path; empty for any other type.
std::string MacroMoveLine(const MacroCommand& command, const char* prefix);
