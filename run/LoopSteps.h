#pragma once
#include <cstdint>

// The pieces that the three record loops share: the step checks, the record types that only
// send a line, the tool display and decision, the lift and plunge waits.

// The three loops; where a shared step differs, it asks which loop it serves.
enum class RecordLoop { Plot, MultiCam, Nc };

// The current step has an X/Y target.
bool StepHasTarget();
// The job offset of loops B and C, for a step with any coordinate; a Z-only step keeps its
// X/Y marks.
void OffsetStep();
// A check box of the parameters dialog is enabled (and checked, when asked).
bool PageBoxEnabled(const char* name, bool mustBeChecked = false);
// Brings the step's tool into 1..ToolCount and takes it as JobTool.
void WrapJobTool();
// The "E" marker while the controller counts them.
void SendEndMarker();
// Record types 4 (input wait), 5 (dwell up to dwellMax) and 10 (dispensing off).
void SendWaitRecord(int32_t dwellMax);
// Record type 6: outputs -8..8 through the job output byte, others as "Q" lines up to qMax.
// Returns the output byte before the change (0 for a "Q" line).
int32_t SendOutputRecord(int32_t qMax);
// The fetch of loops A and B: the next step with its tool wrapped and its "E" marker; at the
// end of the list the next copy starts at loopStart, or the run ends. False without a step.
bool FetchPlotRecord(int32_t loopStart);
// Where the fetch state goes on: a stop record to 740, a move to moveState, else loopStart.
void LeaveFetch(int32_t moveState, int32_t loopStart);
// The end of the record list in loops A and B: the next copy, or the run's end (state 47).
void EndOfPlotList();
// The tool display of the plunge state.
void ShowStepTool(RecordLoop loop);
// The tool-change decision of states 105, 205 and 305.
void DecideToolChange(RecordLoop loop);
// The tool macro of JobTool (17..26); true when it was pushed.
bool FireToolMacro();
// The start of a lift: the plunge outputs off (loops A and B), then "C10" and "W10".
void SendLiftStart(bool switchOutputs);
// Lift: the "I234" wait and the WNH dwell. Plunge: the "I233" wait and the WNS dwell, then
// ProfilePending.
void SendLiftWaits();
void SendPlungeWaits();
// The output and the dosing pulse at a plunge with dosing or the laser.
void DosingAtPlunge();
// Macro 37 with the torch-height control's plunge list, else 8.
void FirePlungeMacro();
// The rotary-axis move of the plot formats; next is the loop's bookkeeping state.
void RotaryAxisMove(int32_t dx, int32_t dy, int32_t next);
// The steps up to the arc's end record belong to the arc and send nothing.
void SkipPlotArc();
