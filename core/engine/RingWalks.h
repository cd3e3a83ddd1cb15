#pragma once
#include <cstdint>

// Walks over the block ring that the step path and the stop operations share (their files
// only). All need the work area (pAppPtr not null).

// The ramp table entry of an axis, 0 outside the entries in use.
uint32_t RampEntry(int axis, int32_t index);
// The newest move block between outzeiger and inzeiger, or -1.
int32_t NewestMoveBlock();
// Gives a move block a new time on the ramp (ramp bit set, effective speed rescaled).
void RetimeBlock(int32_t index, uint32_t time);
// A packed block that the controller is about to run or has run: its packet is at most
// five ahead of the controller's, or behind it.
bool NearController(int32_t index);
// Packing starts again at the packet that holds the block: outUSB goes back before that
// packet, and it goes out again under its number.
void RestartPackingAt(int32_t index);
// The first block of the packet after the one that holds the block, walking forward; -1
// when the ring (what was packed of it) ends first.
int32_t FirstBlockOfNextPacket(int32_t index);
// From outzeiger forward, the first block where the move times reach BREMSZEIT x 5000 us;
// -1 when the ring ends first. stopAtSequence (or -1) ends the walk early at the block of
// that number; minAboveController also asks for a packet at least that far ahead.
int32_t BrakingDistanceBlock(int32_t stopAtSequence, int32_t minAboveController, bool* stoppedEarly);

// The backward re-timing of the step path from the newest move block, for a slow-down
// (rampDown false: blocks not longer than the entry) or a ramp-down to standstill (rampDown
// true: blocks shorter than the entry). startIndex is the ramp index to begin with; the
// packed blocks it re-timed are sent again when the rules allow. tag names the walk in the
// core log.
void RetimeBackwards(int32_t newest, int axis, int32_t startIndex, bool rampDown, const char* tag);
