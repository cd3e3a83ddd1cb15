#pragma once
#include <cstdint>

#include "job/readers/DxfModel.h"

// The DXF geometry emitters: each takes its inputs from the group-value slots and the current
// entity and writes 2D moves in micrometres (drawing units times 1000).

enum DxfVertexMode { DxfFirstVertex, DxfNextVertex, DxfFirstX2Vertex };
// Copies the next vertex's fields into the slots (X, Y, X2, Y2 through the insert mapping);
// false when there is none.
bool NextDxfVertex(DxfVertexMode mode);
void SwapDxfEndPoints();
// The tool of the current entity's layer (or colour), selected when it changed.
void SelectDxfLayerTool();

void EmitDxfPoint();
// A line from slots 10, 20 to 11, 21.
void EmitDxfLine();
// An arc around slots 10, 20 with the radius in slot 40 and the angles in 50, 51 (degrees),
// counter-clockwise; nothing unless the radius is above 0 and below 1,000,000.
void EmitDxfArc();
void EmitDxfEllipse();
void EmitDxfPolylineStart();
void EmitDxfPolylineVertex();
void EmitDxfPolylineEnd();
void EmitDxfBulgeSegment();
void EmitDxfLwPolyline();
void EmitDxfSpline();

struct DxfPoint2 {
  double X, Y;
};
void EmitCubicBezier(DxfPoint2 p0, DxfPoint2 p1, DxfPoint2 p2, DxfPoint2 p3, int32_t depth, int32_t maxDepth);
void EmitQuadraticBezier(DxfPoint2 p0, DxfPoint2 p1, DxfPoint2 p2, int32_t depth, int32_t maxDepth);
DxfPoint2 CatmullRomPoint(double t, DxfPoint2 p0, DxfPoint2 p1, DxfPoint2 p2, DxfPoint2 p3);
// Remove the point behind each doubled joint of a Bézier chain; return how many went.
int32_t RemoveDoubledCubicJoints(DxfPoint2* points, int32_t count);
int32_t RemoveDoubledQuadraticJoints(DxfPoint2* points, int32_t count);

// The most chords one arc or curve span is written with; beyond it a log line names the entity.
constexpr double kDxfMaxChords = 1048576.0;
