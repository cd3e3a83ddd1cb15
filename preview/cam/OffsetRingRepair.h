#pragma once
#include <cstdint>

#include "preview/cam/CamModel.h"

// Cleaning and checking a joined equidistant (chain ring, exact points), and the way back to
// the plain contour for another attempt.

// Cuts every loop where the path crosses or runs back over itself. Returns the first line.
CamLine* RemoveCrossingLoops(CamLine* first);
// Two lines on one carrier overlap when the diagonal of their common box is shorter than
// their lengths together.
bool BoxesOverlap(const CamLine& r, const CamLine& q);
// Cuts or blunts the lines that turn back at both ends; returns the number cut.
int RemoveSpikes(CamLine* first);
// True when the path lies beside the contour as the row's offset (set to the effective one
// by the caller) asks, and runs clockwise.
bool CheckOffsetRing(CamLine* first);
// Drops the connectors and sets the chain and exact points back to the contour.
void RestoreRing(CamLine* first);
// The line about a fraction 1/(attempt + 1) round the ring, split at its middle.
CamLine* MoveContourStart(CamLine* first, int attempt);
