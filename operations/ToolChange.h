#pragma once
#include <cstdint>

// Tool selection, change and measuring (program state 13). A caller stores a request in
// ToolCommand and pushes the state; the dispatcher steps ToolChangeStep until it pops.
//   1 put back, 2 laser surface measurement, 100+n measure tool n, 300+n take tool n,
//   400+n measure the job's tool, 500+n spindle check, 600+n tool n without changer,
//   700+n check after a grab, 800+n check the spindle is empty, 900+n check before a release.

// The sub-state; -2 idle and the first step of every activation.
extern int32_t ToolChangeSubstate;
// The tool the current path works on (0 none) and the request the state was pushed with.
extern int32_t ToolChangeTool;
extern int32_t ToolCommand;
// Macro 11 has run for this request and macro 12 has not yet.
extern uint8_t ToolChangeBracketOpen;
// The speed profiles went out since the tool selection window was created.
extern int32_t SpeedSetupSent;
// The control core's mode found at the start, restored at the finish.
extern int32_t ToolChangeSavedMode;
// Start of the current wait.
extern int32_t ToolStepTick;
// The machine's message box (FahrMeldung) waits for the main window's timer, or is up.
extern uint8_t ToolMessagePending, ToolMessageShowing;
// The current check failed.
extern uint8_t ToolCheckError;
// The grab macro (14) has made the grabbed tool active; cleared before that macro fires.
extern uint8_t GrabMacroToolSet;

// The start lines: at most 17 lines and an empty end entry.
constexpr int kToolStartLines = 40;
constexpr int kToolStartLineLength = 40;
extern char ToolStartCommands[kToolStartLines][kToolStartLineLength];
extern int32_t ToolStartIndex;

// One step; after it the limit and emergency-stop check.
void ToolChangeStep();
// The stop request of the dialog, the message box and the guard event.
void StopToolChange();
// A failed homing above the change ends it: boxes closed, idle, its state popped.
void AbortToolChange();
// The main window's 100 ms timer: shows the machine's pending box modally and frees it.
void ShowToolChangeMessage();
int32_t GetToolChangeTool();
// The tool selection window was created: the next start sends the speed profiles again.
void ResetToolChangeSetup();
// A sub-state unchanged for longer than limit ms shows error 100 and goes back to the
// dispatch; a limit of 0 starts the count.
void ToolChangeWatchdog(int32_t limit);
