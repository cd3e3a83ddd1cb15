#pragma once
#include <cstdint>

// The position-move machine's step, and the kind of move it is to make (1 the work zero
// point, 5 the park position, 8 the zero point of the special machine kind).
extern int32_t pzustand;
extern int32_t PosMoveKind;
// X, Y, Z and the fourth axis (micrometres) of the moves to a given point; kind 7 (the
// preview's move to a picked point) reads X and Y.
extern int32_t PosMoveTarget[4];

// Puts the position-move machine back to its first step, tracing the step it was in.
void ResetPosMove(int32_t trace);

// One step of the position move (program state 6); when the move ends it pops its state and
// runs the dispatcher once more, so that the state below steps in the same beat.
void PosMoveStep();
// Requests the end of a position move.
void AbortPosMove();

// During a position move: takes the waiting event codes; a stop code ends the move.
void PosMoveCheckStopEvents();
