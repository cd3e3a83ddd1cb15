#pragma once

// Cleaning of the rows' line lists before the contour search.

// Deletes the lines whose integer x-plus-y length is 0; leaves that length in Length.
void RemoveNullVectors();
// Deletes every later line equal to an earlier one of its row, the same or reversed.
void RemoveDuplicateLines();
