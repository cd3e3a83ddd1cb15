#pragma once
#include <cstdint>
#include <vector>

// The loaded height map of the workpiece surface, in micrometres. Positions ascend;
// heights are stored per column: heights[column][row], border entries included.
struct SurfaceMapData {
  int32_t columns = 0, rows = 0;
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  int32_t stepX = 0, stepY = 0, startZ = 0;
  std::vector<int32_t> xPositions;  // columns + 2
  std::vector<int32_t> yPositions;  // rows + 2
  std::vector<std::vector<int32_t>> heights;
  int32_t displayKind = 1;  // 1 level and grid, 2 level, 3 grid
  // Whether the positions and heights have the sizes that the counts ask for.
  bool Complete() const;
};
extern SurfaceMapData SurfaceMap;
