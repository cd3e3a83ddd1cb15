#pragma once

#include "preview/cam/CamModel.h"

// Orders the elements of every row so that the moves with the tool up stay short: greedy
// nearest neighbour, lines and paths reversed when their far end is nearer.
void OrderEmptyMoves();

// Exchanges the integer start and end.
void ReverseLine(CamLine& line);
// Exchanges start and end of every line and walks the ring the other way round.
void ReversePath(CamPath& path);
// Moves the placed entries of (depth, key) to the front, each preceded by what it encloses.
bool GroupNestedEntries(int row, int depth, int key);
