#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "settings/ParamFiles.h"

class TFahrMeldung;

// The position move (program state 6): its sub-state and the kind of move it is to make
// (0 the start/end position, 1 to 4 the zero point, 5 the park position, 6 the zero point
// with the tool lifted, 7 a picked point, 8 the zero point without Z correction, 9 nothing,
// 70 to 72 the registry's target as machine, work or relative position).
extern int32_t PosMoveState;
extern int32_t PosMoveKind;
// X and Y (micrometres) of the move to a point picked in the preview (kind 7).
extern int32_t PosMoveAnyTarget[2];
// X, Y, Z and the fourth axis (micrometres) of the registry's moves (kinds 70 to 72).
extern int32_t PosMoveTarget[4];
// The four positioning lines of the move, empty when that axis does not move.
extern std::string PosMoveLineZUp, PosMoveLineXY, PosMoveLineZDown, PosMoveLineU;
// The speed set-up lines and the next one to send.
extern std::vector<std::string> PosMoveList;
extern int32_t PosMoveListIndex;
extern int32_t PosMoveTick;
// The move's box and its wait for the main window's timer to show it.
extern TFahrMeldung* PosMoveBox;
extern uint8_t PosMoveMsgPending;
// A positioning speed was edited or loaded: the next move sends the speeds.
inline uint8_t& PosMoveSetupPending = ParamReloadFlags[4];

// The distances of the kind from the machine position, as the four lines.
void BuildPosMoveLines(int32_t kind);

// Puts the position move back to its first step, tracing the step it was in. Mode 2 (the
// touch window's manual panel closes) also ends the move and pops its state.
void ResetPosMove(int32_t mode);

// One step of the position move; when the move ends it pops its state and runs the
// dispatcher once more, so that the state below steps in the same beat.
void PosMoveStep();
// Stop request: the offline simulation ends sooner, a move brakes and reads its position
// back; the end (30) is left alone.
void AbortPosMove();
// The main window's key timer: the handwheel's stop button and the stop keys.
void PosMoveCheckStopEvents();
// A step that has waited longer than limit ms shows error 100 and ends the move (30).
void PosMoveTimeout(int32_t limit);
// The main window's timer shows the pending box.
void ShowPosMoveMessage();
