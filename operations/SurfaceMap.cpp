/*
 * Checks the map's shape: columns plus two X positions and height columns, rows plus two Y
 * positions and heights per column.
 */
#include "operations/SurfaceMap.h"

#include <cstddef>

SurfaceMapData SurfaceMap;

bool SurfaceMapData::Complete() const {
  if (columns < 1 || rows < 1) return false;
  const size_t nx = static_cast<size_t>(columns) + 2, ny = static_cast<size_t>(rows) + 2;
  if (xPositions.size() != nx || yPositions.size() != ny || heights.size() != nx) return false;
  for (const auto& column : heights)
    if (column.size() != ny) return false;
  return true;
}
