/*
 * Edits the global DigitizeGrid after a run. FillGridGaps gives the unmeasured cells of a circular
 * run the value of a neighbour on the centre lines or of a quadrant mean. TransformGrid either
 * inverts the heights or mirrors the grid onto one side and widens its X or Y limits to match.
 * Mirroring is refused when the result would exceed kMaxDigitizeCells, and TransformGrid does
 * nothing with fewer than two rows or two columns.
 */
#include "operations/DigitizeGrid.h"

#include <algorithm>

#include "operations/Digitize.h"
#include "operations/MessForm.h"

DigitizeGridData DigitizeGrid;

// Negative sizes give an empty grid, yet rows and columns keep the values passed, so HasCells then
// reports false.
void DigitizeGridData::Allocate(int32_t newRows, int32_t newColumns) {
  rows = newRows;
  columns = newColumns;
  heights.assign(static_cast<size_t>(std::max(newRows, 0)),
                 std::vector<int32_t>(static_cast<size_t>(std::max(newColumns, 0)), kUnmeasuredHeight));
}

// Each centre-line pass starts at the centre and copies a neighbour nearer the middle outwards.
// With R = 5, the centre row is 2; rows 2, 1 and 0 of the centre column in turn take the row below
// them, and rows 2, 3 and 4 take the row above. An unmeasured stretch is therefore filled from its
// inner side.
void FillGridGaps() {
  DigitizeGridData& g = DigitizeGrid;
  if (!g.HasCells()) return;
  auto& h = g.heights;
  const int32_t R = g.rows, C = g.columns, cr = R / 2, cc = C / 2;
  auto take = [](int32_t& cell, int32_t from) {
    if (cell == kUnmeasuredHeight) cell = from;
  };
  for (int32_t r = cr; r >= 0; --r)
    if (r + 1 < R) take(h[r][cc], h[r + 1][cc]);
  for (int32_t r = cr; r < R; ++r)
    if (r - 1 >= 0) take(h[r][cc], h[r - 1][cc]);
  for (int32_t c = cc; c >= 0; --c)
    if (c + 1 < C) take(h[cr][c], h[cr][c + 1]);
  for (int32_t c = cc; c < C; ++c)
    if (c - 1 >= 0) take(h[cr][c], h[cr][c - 1]);
  // The sum is taken in 64 bits so that two large heights cannot overflow. Example: h[0][cc] = 100
  // and h[cr][0] = 300 give lowLeft = 200, which fills the unmeasured cells below the centre row
  // and left of the centre column.
  auto mean = [](int32_t a, int32_t b) { return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2); };
  const int32_t lowLeft = mean(h[0][cc], h[cr][0]), highLeft = mean(h[R - 1][cc], h[cr][0]);
  const int32_t lowRight = mean(h[0][cc], h[cr][C - 1]), highRight = mean(h[R - 1][cc], h[cr][C - 1]);
  for (int32_t r = 0; r < R; ++r) {
    if (r == cr) continue;
    for (int32_t c = 0; c < C; ++c) {
      if (c == cc) continue;
      take(h[r][c], r < cr ? (c < cc ? lowLeft : lowRight) : (c < cc ? highLeft : highRight));
    }
  }
}

namespace {
// Reflects each height between the extremes as largest + smallest − v, so heights 10, 40 and 25
// become 40, 10 and 25. Every cell takes part, the unmeasured ones included.
void Invert(DigitizeGridData& g) {
  int32_t largest = -99999999, smallest = 99999999;
  for (const auto& row : g.heights)
    for (int32_t v : row) {
      largest = std::max(largest, v);
      smallest = std::min(smallest, v);
    }
  for (auto& row : g.heights)
    for (int32_t& v : row) v = static_cast<int32_t>(static_cast<int64_t>(largest) + smallest - v);
}

// The cells of a mirrored grid must stay within what a measuring file may hold.
bool MirrorFits(const DigitizeGridData& g, int32_t kind) {
  // Mirroring shares the edge line, so 2000 columns × 1000 rows mirrored sideways give 3999 × 1000
  // = 3,999,000 cells, which fits.
  const int64_t c = kind <= 2 ? 2LL * g.columns - 1 : g.columns;
  const int64_t r = kind <= 2 ? g.rows : 2LL * g.rows - 1;
  return c * r <= kMaxDigitizeCells;
}

void Mirror(DigitizeGridData& g, int32_t kind) {
  const int32_t C = g.columns, R = g.rows;
  auto& h = g.heights;
  if (kind == 1 || kind == 2) {
    for (auto& row : h) {
      std::vector<int32_t> mirrored(row.rbegin() + 1, row.rend());  // columns C-2 .. 0
      if (kind == 1) {
        row.insert(row.end(), mirrored.begin(), mirrored.end());
      } else {
        // Kind 2 puts the reversed columns C−1 .. 1 in front, so a row a b c becomes c b a b c.
        std::vector<int32_t> front(row.rbegin(), row.rend() - 1);  // columns C-1 .. 1
        row.insert(row.begin(), front.begin(), front.end());
      }
    }
    g.columns = 2 * C - 1;
    // With C = 5, stepX = 1000 and maxX = 4000, kind 1 gives 9 columns and maxX = 8000; kind 2
    // lowers minX by 4000 instead.
    if (kind == 1) g.maxX += (C - 1) * g.stepX;
    else g.minX -= (C - 1) * g.stepX;
  } else {
    std::vector<std::vector<int32_t>> out;
    if (kind == 3) {
      out = h;
      for (int32_t r = R - 2; r >= 0; --r) out.push_back(h[r]);
    } else {
      for (int32_t r = R - 1; r >= 1; --r) out.push_back(h[r]);
      out.insert(out.end(), h.begin(), h.end());
    }
    h = std::move(out);
    g.rows = 2 * R - 1;
    if (kind == 3) g.maxY += (R - 1) * g.stepY;
    else g.minY -= (R - 1) * g.stepY;
  }
}
}  // namespace

void TransformGrid(int32_t kind) {
  DigitizeGridData& g = DigitizeGrid;
  // The size checks come before any kind, so inversion also needs at least a 2 × 2 grid.
  if (g.columns < 2 || g.rows < 2 || !g.HasCells()) return;
  if (kind == 0) {
    Invert(g);
    return;
  }
  if (kind < 1 || kind > 4 || !MirrorFits(g, kind)) return;
  Mirror(g, kind);
  if (MessForm) MessForm->ShowGridLimit(kind);
  // After a mirror, the same large value goes to both the point counter and the progress label.
  PointCounter = 999999999;
  CountDigitizePoints(999999999);
}
