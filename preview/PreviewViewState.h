#pragma once
#include <cstdint>

// The view state that the 3D preview and the coordinate plot share.

// 0 workpiece view (the job by its zero point, with the workpiece area), 1 machine view (the
// job at its machine position, with the machine table), 2 job view (the job alone).
extern int32_t PreviewViewMode;
struct PreviewTriple {
  double X, Y, Z;
};
// SX, SY, SZ / 1000.
extern PreviewTriple JobScale;
// Where the job's drawing origin lies, display units.
extern PreviewTriple JobViewOrigin;
// The 2D view, display units.
struct PreviewBox {
  double Left, Bottom, Right, Top, Width, Height;
};
extern PreviewBox PreviewViewBox;
// Width / height of the coordinate plot in pixels (1 while the plot has no height).
extern double PreviewAspect;
// 1 while the job is drawn (the loader sets it too while it loads).
extern uint8_t DrawJobBusy;

// The plot's width / height, 1 while there is no plot or it is 0 pixels high.
double PlotAspect();
// The view state back to its values at start (the preview was switched off).
void ResetPreviewViewState();
