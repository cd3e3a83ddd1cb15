#pragma once

#include <cstdint>

#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamModel.h"

// Edits of one line's exact points that the correction stages share. A line of exact length
// 0 has no direction and is left as it is; the line data are refreshed after each move.

// The end moves x further along the line.
void ExtendLineEnd(CamLine& line, double x);
// The start moves x back along the line.
void ExtendLineStart(CamLine& line, double x);
// The end moves x back toward the start.
void ShortenLineEnd(CamLine& line, double x);
// The start moves x forward toward the end.
void ShortenLineStart(CamLine& line, double x);
// A new zero-length line after the given one in both rings, at its end (integer and exact).
CamLine* InsertPointLine(CamLine& line);
// A new unlinked line with from's tool, marks and nesting, numbered step after from's list
// predecessor; null when the allocation failed.
CamLine* NewMarkedLine(const CamLine& from, int32_t step);

// Calls f(p, q, turn) for every corner of the chain from first round to it where both lines
// have a length, refreshing each line's exact data on the way.
template <typename F>
void ForEachChainCorner(CamLine* first, F f) {
  ComputeExactLineData(*first);
  CamLine* p = first;
  do {
    CountCamStep();
    CamLine* q = p->ChainNext;
    ComputeExactLineData(*q);
    if (p->ExactLength != 0 && q->ExactLength != 0) f(*p, *q, AngleStep(p->Direction, q->Direction));
    p = q;
  } while (p != first && !CamCancelled);
}
// c × a / b; 0 when a and b are both 0 (no turn at a knife angle of 0).
double ScaleRatio(double a, double b, double c);
