/*
 * Moves single exact end points of a line along its own direction and makes new lines that carry
 * another line's tool, marks and nesting, for the correction stages.
 */
#include "preview/cam/CamLineEdits.h"

#include "preview/cam/CamGeometry.h"

namespace {

// Moves one end point by x along the line's direction (start to end).
void MovePoint(CamLine& line, double& px, double& py, double x) {
  // The unit direction is taken from the exact points before the move; px and py are one end of
  // this same line, and the exact data are recomputed afterward.
  const double length = CamLineLength(line);
  if (length == 0) return;
  const double dx = (line.ExactX2 - line.ExactX1) / length;
  const double dy = (line.ExactY2 - line.ExactY1) / length;
  px += x * dx;
  py += x * dy;
  ComputeExactLineData(line);
}

}  // namespace

void ExtendLineEnd(CamLine& line, double x) { MovePoint(line, line.ExactX2, line.ExactY2, x); }
void ExtendLineStart(CamLine& line, double x) { MovePoint(line, line.ExactX1, line.ExactY1, -x); }
void ShortenLineEnd(CamLine& line, double x) { MovePoint(line, line.ExactX2, line.ExactY2, -x); }
void ShortenLineStart(CamLine& line, double x) { MovePoint(line, line.ExactX1, line.ExactY1, x); }

CamLine* NewMarkedLine(const CamLine& from, int32_t step) {
  CamLine* n = NewCamLine();
  if (!n) return nullptr;
  n->Tool = from.Tool;
  n->Used = from.Used;
  n->Depth = from.Depth;
  n->Parent = from.Parent;
  // Both numbers count from from's list predecessor, so from must sit in a ring; a fresh unlinked
  // line's Prev is itself.
  n->Id = from.Prev->Id + step;
  n->ChainId = from.Prev->ChainId + step;
  return n;
}

// Only the exact data are refreshed; the integer slope and length fields keep their zeroed values.
CamLine* InsertPointLine(CamLine& line) {
  CamLine* n = NewMarkedLine(line, 1);
  if (!n) return nullptr;
  n->X1 = n->X2 = line.X2;
  n->Y1 = n->Y2 = line.Y2;
  n->ExactX1 = n->ExactX2 = line.ExactX2;
  n->ExactY1 = n->ExactY2 = line.ExactY2;
  LinkLineAfterInBothRings(n, &line);
  ComputeExactLineData(*n);
  return n;
}

double ScaleRatio(double a, double b, double c) {
  // Both zero returns 0 without a 0/0 division. Example: a 2, b 4, c 10 gives 5.
  if (a == 0 && b == 0) return 0;
  return c * a / b;
}
