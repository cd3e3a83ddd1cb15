#pragma once
#include <cstdint>

// The main window's fields of the preview: the tool-layer switches, the extents of what the
// last build drew, the preview's shift and the flags the builds leave for the window.
struct DrawnExtentSet {
  double MaxX, MinX, MaxY, MinY, MaxZ, MinZ;
};
enum DrawnExtentKind { kExtentsDown = 0, kExtentsAll = 1, kExtentsFirstCopy = 2 };

struct JobPreviewFields {
  int32_t ToolGroupOffset = 0;  // 0, 10 or 20: button k shows tool ToolGroupOffset + k
  uint8_t LayerShown[32] = {};  // per layer 0..30: its list is replayed
  uint8_t ShowEmptyMoves = 0;
  uint8_t ShowHighTools = 0;
  uint8_t ToolLayerRedraw = 0;
  // A: down-move points; B: every move point and the travel height; C: the down-moves of the
  // first repetition (workpiece view).
  DrawnExtentSet DrawnExtents[3] = {};
  double PreviewShift[2] = {};
  uint8_t FlatJob = 0;
  uint8_t WorkOffsetSlotUsed[6] = {};  // G54..G59 selected by the job
};

// The main window's fields, or the program's own set while there is no window.
JobPreviewFields& PreviewFields();
