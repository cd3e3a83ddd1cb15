#pragma once
#include <cstdint>
#include <vector>

// The measured surface of a digitizing run, in machine micrometres. Stored row by row:
// heights[row][column]; column c lies at minX + c * stepX, row r at minY + r * stepY.
struct DigitizeGridData {
  int32_t columns = 0, rows = 0;
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  int32_t stepX = 0, stepY = 0;
  int32_t startZ = 0;    // the Z at which each point's probing starts
  int32_t retractZ = 0;  // lift after a probing, relative to the height; 0 returns to startZ
  std::vector<std::vector<int32_t>> heights;

  // Replaces the cells by rows x columns cells, each marked unmeasured.
  void Allocate(int32_t newRows, int32_t newColumns);
  bool HasCells() const { return columns > 0 && rows > 0 && static_cast<int32_t>(heights.size()) == rows; }
};

// The height of a cell that holds no measurement (outside a circle, no contact, not reached).
constexpr int32_t kUnmeasuredHeight = -1;

extern DigitizeGridData DigitizeGrid;

// Fills the unmeasured cells of a circular run from the centre lines outwards.
void FillGridGaps();
// 0 inverts the heights; 1 to 4 mirror the grid to the right, left, top or bottom.
void TransformGrid(int32_t kind);
