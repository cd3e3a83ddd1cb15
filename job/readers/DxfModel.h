#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// What the DXF reader collects while it reads and what its geometry emitters take at the end.

enum DxfKind : int32_t {
  DxfSection = 0, DxfEndSec, DxfEof, DxfLine, DxfArc, DxfCircle, DxfBlockKind, DxfEndBlk, DxfTable, DxfEndTab,
  DxfInsert, DxfLayerKind, DxfText, DxfPoint, DxfAttDef, DxfPolyline, DxfVertexKind, DxfSeqEnd, DxfSpline,
  DxfLwPolyline, DxfEllipse, DxfHatch, DxfOther
};

// Field bits of a vertex.
constexpr uint32_t kDxfHasX = 1, kDxfHasY = 2, kDxfHasZ = 4, kDxfHasBulge = 8, kDxfHasX2 = 16, kDxfHasY2 = 32,
                   kDxfHasZ2 = 64;

struct DxfVertex {
  uint32_t Fields = 0;
  double X = 0, Y = 0, Z = 0, X2 = 0, Y2 = 0, Z2 = 0, Bulge = 0;
  DxfVertex* Next = nullptr;
};

struct DxfEntity {
  int32_t Kind = DxfOther;
  int32_t Layer = 0;
  int32_t Colour = 0;
  std::string Name;
  double D40 = 0, D41 = 0, D42 = 0, D43 = 0, D44 = 0, D45 = 0, D50 = 0, D51 = 0, D70 = 0, D71 = 0, D73 = 0, D74 = 0,
         D90 = 0;
  DxfVertex* Vertices = nullptr;
  DxfEntity* Next = nullptr;
};

struct DxfBlock {
  std::string Name;
  double BaseX = 0, BaseY = 0;
  DxfEntity* Entities = nullptr;
  DxfBlock* Next = nullptr;
};

struct DxfLayer {
  std::string Name;
  DxfLayer* Next = nullptr;
};

// The group-value slots by group code; slot 0 the kind, 2 the section, 8 the layer, 62 the colour.
extern double DxfSlots[100];
// The current insert mapping: x * ScaleX + OffsetX, y * ScaleY + OffsetY.
struct DxfMapping {
  double OffsetX, OffsetY, ScaleX, ScaleY;
};
extern DxfMapping DxfCurrentMapping;
// The entity being written.
extern DxfEntity* DxfCurrentEntity;
// Set at load: the first drawn stroke starts with a pen-up move.
extern uint8_t DxfForcedPenUp;
// 0 none, 1 open, 2 closed; plus 10 once the first vertex was seen.
extern int32_t DxfPolylineState;
extern DxfVertex DxfFirstPolylineVertex;
// The arc step length in micrometres (KR).
extern double DxfArcStep;
extern int32_t DxfLastTool;

// Appends one line to <exe>.DXFLOG while it is open.
void WriteDxfLog(const std::string& text);
// "( %.3f / %.3f )" style numbers in the log, independent of the locale.
std::string DxfLogNumber(double v);
// Notes a drawing simplification or a refused part for the message after the load.
void NoteDxfNotApplied(const std::string& what);
