#pragma once
#include <cstdint>

#include "operations/SequencerPush.h"
#include "settings/ParamTable.h"

// What every state group of the job run shares: sending a line, firing a macro, the loop
// of the data format, the waits on the state tick, and the run's end.

// Formats one controller line (ending in CR) and sends it at once.
void RunSend(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Sends a line whose reply the next state waits for: ReplyReceived is cleared first.
void RunQuery(const char* line);
// Fires macro m when the macro table holds a list for it; true when it was pushed.
bool FireMacro(int32_t m);
// The first state of the record loop of the data format (100, 200 or 300), and its fetch
// state (101, 201, 301).
int32_t LoopStartState();
int32_t LoopFetchState();
// At least ms milliseconds have passed since StateTick.
bool StateTickAfter(int32_t ms);
// The rapid X/Y line to (x, y) from LastX/LastY: profile 1 when |dY| < |dX|, else 2.
void SendRapidXY(int32_t x, int32_t y);
// The lift height of the loops at (x, y) with the table-monitoring rule.
int32_t RunLiftHeight(int32_t x, int32_t y, bool withSurface);
// Ends the run: plzustand := 0 and program state 7 popped.
void EndJobRun();
// Set by EndJobRun, cleared by the frame before each state.
extern uint8_t JobRunEnded;
// Data formats 3 and 6 (DIN/ISO, ISEL) and 4, 5 (MultiCAM).
bool NcFormat();
bool MultiCamFormat();
// The laser is in use and active (UL and MCL); dosing or laser is on.
bool LaserActive();
bool DosingOrLaser();
// A pending override request leaves for state 700 with the given return code.
bool OverrideTo(int32_t returnCode);
// Shows tool n in the status bar (and the touch window's label).
void ShowRunTool(int32_t n);
// The spindle output of WD<n> (n = tool, tool 1 for 0), at most 255.
int32_t ToolSpindleOutput(int32_t tool);
// The measure request of tool n: n + 400, brought below 431 by ToolCount.
int32_t MeasureRequest(int32_t tool);
// The tool-change program state 13 with the request; ends the frame's batch.
void PushToolChange(int32_t request);
// The override labels of both windows, "%d%%".
void ShowOverrideLabels();
// A parameter's value by key.
inline int32_t Pv(unsigned n) { return ParamTable[n].value; }
// The per-tool parameter of tool n (1..30) from the family's first key; tool 1 outside.
inline int32_t ToolPv(unsigned first, int32_t n) { return ParamTable[first + (n >= 1 && n <= 30 ? n - 1 : 0)].value; }
