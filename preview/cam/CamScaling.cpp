/*
 * Multiplies every row's coordinates by the factors, counted in thousandths. Contours get both
 * their integer and exact points scaled, paths and loose lines only their integer points, and no
 * slope, length or direction data are recomputed.
 */
#include "preview/cam/CamScaling.h"

#include <algorithm>

#include "preview/cam/CamModel.h"
#include "preview/cam/CamProgress.h"

namespace {

int32_t ScaleInt(int32_t v, int64_t factor) {
  // Example: 1234 at factor 1500 gives 1851000 / 1000 = 1851; the division truncates toward zero,
  // and the result is clamped to the 32-bit range.
  const int64_t r = factor * v / 1000;
  return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

void ScaleIntegerPoints(CamLine& l, int64_t fx, int64_t fy) {
  l.X1 = ScaleInt(l.X1, fx), l.X2 = ScaleInt(l.X2, fx);
  l.Y1 = ScaleInt(l.Y1, fy), l.Y2 = ScaleInt(l.Y2, fy);
}

template <typename F>
void ForEachRingLine(CamLine* first, F f) {
  CamLine* l = first;
  do {
    CountCamStep();
    f(*l);
    l = l->Next;
  } while (l != first && !CamCancelled);
}

}  // namespace

void ScaleCamModel(int32_t factorX, int32_t factorY) {
  if (CamCancelled) return;
  const int64_t fx = factorX == 0 ? 1000 : factorX, fy = factorY == 0 ? 1000 : factorY;
  ShowCamProgress(9, 0);
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) {
    const CamRowLists& row = CamModel.Rows[n];
    for (CamContour* c = row.Contours->Next; c != row.Contours && !CamCancelled; c = c->Next)
      ForEachRingLine(c->First, [&](CamLine& l) {
        ScaleIntegerPoints(l, fx, fy);
        // Exact points are scaled in doubles, without truncation.
        l.ExactX1 = fx * l.ExactX1 * 0.001, l.ExactX2 = fx * l.ExactX2 * 0.001;
        l.ExactY1 = fy * l.ExactY1 * 0.001, l.ExactY2 = fy * l.ExactY2 * 0.001;
      });
    for (CamPath* p = row.Paths->Next; p != row.Paths && !CamCancelled; p = p->Next)
      ForEachRingLine(p->First, [&](CamLine& l) { ScaleIntegerPoints(l, fx, fy); });
    for (CamLine* l = row.Lines->Next; l != row.Lines && !CamCancelled; l = l->Next) {
      CountCamStep();
      ScaleIntegerPoints(*l, fx, fy);
    }
  }
  ShowCamProgress(0, -1);
}
