#pragma once

// The surface map in the 3D view, into the list being compiled: grid 0 its level (list 40),
// grid 1 the measured grid (list 41).
void DrawSurfaceMap3D(int viewMode, int grid);
// The frame of the drawn job with both diagonals, shifted by (dx, dy), drawn at once.
void DrawPointerRect3D(int unused1, int unused2, double dx, double dy);
