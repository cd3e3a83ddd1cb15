#pragma once
#include <cstdint>

// The display lists of a job without Z of its own (HPGL, drill, MultiCAM 2D, EPS/AI, DXF, the
// own data format): one list per tool layer 0..ToolCount.
void BuildJobLists();
// Set A takes the X/Y extents of every move point of every layer and repetition.
void ComputeDrillExtents();
double DrillMarkRadius(double minX, double maxX, double minY, double maxY);
// A filled ten-sided disc and a ring; both return the vertices counted.
int DrawDrillDisc(float x, float y, float z, float r);
int DrawDrillRing(float x, float y, float z, float r, double red, double green, double blue);
