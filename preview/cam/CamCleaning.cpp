/*
 * Cleans the CAM model's rows before later steps. Each row is a circular list behind a sentinel,
 * and both passes walk rows 1 to kCamRows. RemoveNullVectors stores each line's length and deletes
 * lines of length 0. RemoveDuplicateLines sorts a key per line and deletes each line whose key
 * equals the one sorted before it. Both passes stop when CamCancelled is set and report progress
 * as they go.
 */
#include "preview/cam/CamCleaning.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "preview/cam/CamModel.h"
#include "preview/cam/CamProgress.h"

void RemoveNullVectors() {
  if (CamCancelled) return;
  ShowCamProgress(8, 0);
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) {
    CamLine* s = CamModel.Rows[n].Lines;
    for (CamLine* l = s->Next; l != s && !CamCancelled; l = l->Next) {
      CountCamStep();
      // Computed in double so that differences of int32 coordinates cannot overflow: (0, 0) to (3,
      // -4) gives 7, and only equal end points give 0.
      l->Length = std::abs(static_cast<double>(l->X2) - l->X1) + std::abs(static_cast<double>(l->Y2) - l->Y1);
    }
    for (CamLine* l = s->Next; l != s && !CamCancelled;) {
      CountCamStep();
      // Taken before the line is unlinked and deleted.
      CamLine* next = l->Next;
      if (l->Length == 0) {
        UnlinkLine(l);
        delete l;
        ShowCamProgress(0, ++CamModel.RemovalCounter);
      }
      l = next;
    }
  }
}

namespace {

// A line's end points in a fixed order, so that a line and its reverse share the key; the
// later lines of a key are the duplicates of its first line.
struct LineKey {
  int32_t ax, ay, bx, by;
  double length;
  size_t position;
  CamLine* line;
};

LineKey KeyOf(CamLine* l, size_t position) {
  // Puts the smaller end point first: (5, 1) to (2, 7) becomes a = (2, 7) and b = (5, 1), the same
  // key as its reverse.
  const bool swap = std::tie(l->X2, l->Y2) < std::tie(l->X1, l->Y1);
  LineKey k{l->X1, l->Y1, l->X2, l->Y2, l->Length, position, l};
  if (swap) std::swap(k.ax, k.bx), std::swap(k.ay, k.by);
  return k;
}

}  // namespace

void RemoveDuplicateLines() {
  if (CamCancelled) return;
  ShowCamProgress(3, 0);
  int32_t removed = 0;
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) {
    CamLine* s = CamModel.Rows[n].Lines;
    std::vector<LineKey> keys;
    for (CamLine* l = s->Next; l != s; l = l->Next) keys.push_back(KeyOf(l, keys.size()));
    // A row with fewer than two lines has nothing to compare.
    if (keys.size() < 2) {
      ShowCamProgress(0, removed == 0 ? 1 : removed);
      continue;
    }
    // Sorting by position last puts the earliest line of a run of equal keys first, so that line
    // is kept.
    std::sort(keys.begin(), keys.end(), [](const LineKey& a, const LineKey& b) {
      return std::tie(a.ax, a.ay, a.bx, a.by, a.length, a.position) <
             std::tie(b.ax, b.ay, b.bx, b.by, b.length, b.position);
    });
    for (size_t i = 1; i < keys.size() && !CamCancelled; ++i) {
      CountCamStep();
      const LineKey& a = keys[i - 1];
      const LineKey& b = keys[i];
      // The comparison reads the stored keys, not the lines, so in a run of three equal keys the
      // two later lines are both deleted.
      if (std::tie(a.ax, a.ay, a.bx, a.by, a.length) != std::tie(b.ax, b.ay, b.bx, b.by, b.length)) continue;
      UnlinkLine(b.line);
      delete b.line;
      ++removed;
    }
    for (CamLine* l = s->Next; l != s && !CamCancelled; l = l->Next) {
      CountCamStep();
      // Shows progress only at lines whose Id is a multiple of 17.
      if (l->Next != s && l->Next->Id % 17 == 0) ShowCamProgress(0, l->Next->Id);
    }
    ShowCamProgress(0, removed == 0 ? 1 : removed);
  }
}
