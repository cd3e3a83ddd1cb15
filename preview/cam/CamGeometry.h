#pragma once
#include <cstdint>

#include "preview/cam/CamModel.h"

// The geometric primitives of the contour engine, on doubles unless said.

struct CamPoint {
  double X, Y;
};

constexpr double kCamVerticalSlope = 99999999999.999;

double PointDistance(double x1, double x2, double y1, double y2);
// Of the exact points.
double CamLineLength(const CamLine& line);
// The signed turn from direction a to direction b, in (-pi, pi].
double AngleStep(double a, double b);
// Slope, intercept, length and direction of the integer points.
void ComputeLineData(CamLine& line);
// The same of the exact points.
void ComputeExactLineData(CamLine& line);
// mode 0 the integer, 1 the exact line data of every line of the ring (list links).
void RefreshRingData(int mode, CamLine* first);
// +1 left turn, -1 right turn; collinear: -1 when P2 lies behind P0, +1 beyond P1, else 0.
int PointTurn(CamPoint p0, CamPoint p1, CamPoint p2);
// Only a proper crossing: touching, a shared end and collinear overlap give false.
bool SegmentsCross(CamPoint a1, CamPoint a2, CamPoint b1, CamPoint b2);
double MaxOf4(double a, double b, double c, double d);
double MinOf4(double a, double b, double c, double d);
// v between a and b, both ends included, whichever is the smaller.
bool ValueBetween(double v, double a, double b);
// The meeting point of the carriers of the exact lines: code 0 none, 1 outside a segment,
// 2 on both segments.
int IntersectLines(const CamLine& l, const CamLine& m, double& x, double& y);
