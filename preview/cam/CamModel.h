#pragma once
#include <cstdint>
#include <string>

// The contour engine's model: plain records linked into rings, in file units. Every line
// carries its end points twice, as integers and as doubles ("exact").

struct CamLine {
  int32_t X1, Y1, X2, Y2;
  double Slope, Intercept, Length;
  double ExactX1, ExactY1, ExactX2, ExactY2;
  double ExactSlope, ExactIntercept, ExactLength;
  int32_t Tool;
  int32_t Id;
  int32_t ChainId;
  double Direction;
  int32_t Used;  // 0 free, 1 taken, 2 regrouped
  int32_t Depth;
  int32_t Parent;
  int32_t ParentSize;
  CamLine* Next;
  CamLine* Prev;
  CamLine* ChainNext;
  CamLine* ChainPrev;
};

struct CamContour {
  int32_t Id, Depth, Parent;
  int32_t Done;  // 0 free, 1 placed, 2 regrouped, -1 correction failed
  int32_t OffsetSign;
  int32_t MaxX, MaxY, MinX, MinY;
  int32_t ParentSize;
  CamLine* First;
  CamContour* Next;
  CamContour* Prev;
};

// An open path: its last line is First->Prev.
struct CamPath {
  int32_t Id, Done, Depth, Parent, ParentSize;
  int32_t MaxX, MaxY, MinX, MinY;
  CamLine* First;
  CamPath* Next;
  CamPath* Prev;
};

// Exactly one of Line, Contour and Path is set.
struct CamOrderEntry {
  int32_t Reserved[2];
  CamLine* Line;
  CamContour* Contour;
  CamPath* Path;
  CamOrderEntry* Next;
  CamOrderEntry* Prev;
};

struct CamToolRow {
  int32_t LayerTool;
  int32_t Order;
  int32_t Left;
  double Radius;  // micrometres, negative when cutting inside
  int32_t Offset;
  int32_t Snap;   // file units
  double KnifeAngle;
};

constexpr int kCamRows = 10;
constexpr int32_t kCamFar = 999999999;

// The four sentinel-headed rings of one row.
struct CamRowLists {
  CamLine* Lines;
  CamContour* Contours;
  CamPath* Paths;
  CamOrderEntry* Orders;
};

struct CamModelType {
  CamLine* MainList;               // ring without a sentinel, null when empty
  CamRowLists Rows[kCamRows + 1];  // 1..10
  CamToolRow ToolRows[kCamRows + 2];  // 1..11
  int32_t CurrentX, CurrentY;      // the reading's current point
  int32_t LastTool;
  double LastExactX, LastExactY;
  int32_t StepCounter;             // shared by every stage for the message pump
  int32_t LineCounter;
  int32_t RemovalCounter;
};

extern CamModelType CamModel;
extern int32_t CamCancelled;
extern int32_t CamStepLimit;
extern std::string CamSourceFileName;

void InitCamModel();
void FreeCamModel();

// One heap record, zeroed; a failed allocation reports error 14 and cancels the run.
CamLine* NewCamLine();
CamContour* NewCamContour();
CamPath* NewCamPath();
CamOrderEntry* NewCamOrderEntry();

// Ring operations on the list links (Next/Prev).
void LinkLineBefore(CamLine* line, CamLine* before);
void UnlinkLine(CamLine* line);
void LinkContourBefore(CamContour* c, CamContour* before);
void LinkPathBefore(CamPath* p, CamPath* before);
void UnlinkPath(CamPath* p);
void AppendOrderEntry(int row, CamOrderEntry* e);
void UnlinkOrderEntry(CamOrderEntry* e);
// Also the chain links.
void LinkLineBeforeInBothRings(CamLine* line, CamLine* before);
void LinkLineAfterInBothRings(CamLine* line, CamLine* after);

// Counts one step of a stage; every 500th step lets the dialog handle its messages.
void CountCamStep();

// A setting of the CAM group (or any other parameter) as stored.
int32_t CamParam(int n);
