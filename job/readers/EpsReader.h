#pragma once
#include <cstdint>

// PostScript (EPS, PS) and Adobe Illustrator files: the path operators of each line become 2D
// moves, Bézier curves are flattened into cuts, and each distinct colour gets its own tool.
// Prolog, setup and resource blocks ("%Begin" ... "%End") are passed over.
void EpsReaderInit();
int32_t EpsReaderStep();
// Reads the next line (from the first "%" of the data on); 1 when a line was read.
int32_t ReadEpsLine();
// Applies the current matrix to the point in place.
void TransformEpsPoint(double& x, double& y);
struct EpsPoint {
  double X, Y;
};
// Emits a cubic Bézier curve as cuts (the control points already transformed, times 1000).
void FlattenBezier(EpsPoint p0, EpsPoint p1, EpsPoint p2, EpsPoint p3, int32_t depth, int32_t maxDepth);
// Tests: empties the colour table, which otherwise lives as long as the program.
void ClearEpsColourTableForTest();
