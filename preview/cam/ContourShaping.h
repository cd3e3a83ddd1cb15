#pragma once

#include "preview/cam/CamModel.h"

// The stages between the contour search and the nesting: where each closed contour starts,
// small zigzags cut away, and the numbering of every element.

// OEM modes 5 and 8: consecutive lines of nearly the same direction become one.
void MergeContoursCollinear();
// Every contour starts in the middle of its first longest line (OEM 5 and 8: at that line).
void StartContoursAtLongest();
// OEM modes 5 and 8: a contour starts where it first meets another element of its row.
void StartContoursAtTouch();
// Cuts out the middle line of every three whose outer two cross.
void SimplifyContours();
void NumberCamElements();

void StartAtLongestLine(CamContour& c);
// Splits the line at its integer midpoint; the new first half is linked in before it, and the
// line itself, now the second half, is returned (null when the allocation failed).
CamLine* SplitLineAtMidpoint(CamLine* split);
void StartAtTouchPoint(int row, CamContour& c);
void MergeCollinearLines(CamContour& c);
void CutSmallLoops(CamContour& c);
void NumberContourLines(CamContour& c);
void NumberPathLines(CamPath& p);
