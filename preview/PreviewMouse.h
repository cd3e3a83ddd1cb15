#pragma once
#include <cstdint>

// What a drag or click on the coordinate plot does, and the rubber band drawn meanwhile.
struct ViewMouseModeFlags {
  int32_t Zoom, Pan, SetPosition, MoveToPoint;
};
extern ViewMouseModeFlags ViewMouseMode;
extern int32_t RubberBandActive;
struct PlotPixel {
  int32_t x, y;
};
extern PlotPixel RubberBandStart;
extern PlotPixel RubberBandEnd;  // (0, 0): none drawn yet

// 0 none, 1 zoom rectangle, 2 pan, 3 reset (fit), 4 set position, 5 move to point.
void SetViewMouseMode(int32_t mode);
void BeginRubberBand(int32_t x, int32_t y);
void TrackRubberBand(int32_t x, int32_t y);
void EndRubberBand(int32_t x, int32_t y);
// The view buttons: 0 zoom in, 1 fit, 2 up, 3 down, 4 right, 5 left, 6 set up, 7 fit only.
void JobViewCommand(int32_t command);
