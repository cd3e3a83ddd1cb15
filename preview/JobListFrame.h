#pragma once
#include <cstdint>

#include "preview/PreviewFields.h"
#include "preview/PreviewViewState.h"

class TOpenGl;
struct JobRecord;

// The frame that the three list builds share: the coordinates of a repetition, the current
// zero that work-offset records move, the progress and heartbeat every 3756 records, the
// vertex count, and the end of a build (extents, surface-map lists, buttons, timer).
struct JobListBuild {
  TOpenGl* Gl = nullptr;  // null while the preview is off: everything but the GL calls runs
  JobPreviewFields* Fields = nullptr;
  double F = 1, FactorX = 1, FactorY = 1;
  double BaseZero[4] = {};
  double CurrentZero[4] = {};
  double OffsetX = 0, OffsetY = 0;
  int L = 0, K = 0;
  int64_t Vertices = 0;
  int64_t Walked = 0, LastProgress = 0;
  double DrillRadius = 0;
  double SavedOriginX = 0, SavedOriginY = 0;
  bool SurfaceCorrected = false;
};

// Layer n's colour, red, green and blue from 0 to 1.
void LayerColour(int n, float rgb[3]);
// Layer n's depth (WTn) in millimetres; 0 for layer 0.
double LayerDepth(int n);

// Steps 1 and 2 of a build: the busy mark, the reset extent sets (by the build's own rule),
// the slot flags and the lists. Returns false when the job list is empty.
void ResetExtentSet(DrawnExtentSet& s);
void BeginListBuild(JobListBuild& b);
// The drill-mark branch: the radius, and set A made ready for the drawing.
void PrepareDrillMarks(JobListBuild& b, bool wanted);
// The offsets, the drawing origin and the preview shift of repetition (l, k).
void SetRepetition(JobListBuild& b, int l, int k);
// Counts one walked record; every 3756 the progress shows and one heartbeat runs.
void CountWalkedRecord(JobListBuild& b);
// A work-offset record: its slot marked and the current zero moved to it.
void ApplyWorkOffsetRecord(JobListBuild& b, const JobRecord& r);
// X and Y of a move in preview coordinates.
double PreviewX(const JobListBuild& b, double v);
double PreviewY(const JobListBuild& b, double v);
// The surface-map term of a point of the current repetition (file units), millimetres.
double SurfaceTerm(const JobListBuild& b, double v1, double v2);
void TakeExtent(DrawnExtentSet& s, double x, double y, double z);
void TakeExtentXY(DrawnExtentSet& s, double x, double y);
// Layer n's display list: LayerShown from the tools used; false (and no list) for a layer
// without records, else its colour and the list begun.
bool BeginLayerList(JobListBuild& b, int n, float colour[3]);
// After its repetitions.
void EndLayerList(JobListBuild& b);
// Steps 7 to 9: extents, surface-map lists, 3D and fit buttons, the timer, the end marks.
void EndListBuild(JobListBuild& b);
// One vertex (x, y, −z), counted.
void AddVertex(JobListBuild& b, double x, double y, double z);
void SetGlColour(JobListBuild& b, float r, float g, float b2, float a);
// The colour of an up-move of a 3D job: grey while empty moves are shown, else none; notes which
// in JobToolsUsed[ToolCount + 1].
void SetTravelColour(JobListBuild& b);

// The records of layer n: tool n, or for layer 0 tool 0 and 99 (tools of 100 and more).
bool InToolLayer(const JobRecord& r, int n);
bool IsMoveRecord(const JobRecord& r);
// NUANZX and NUANZY, at least 1.
int RepetitionsX();
int RepetitionsY();

// The refresh interval (ms) by the amount of geometry.
int GraphicTimerInterval(int64_t vertices);
