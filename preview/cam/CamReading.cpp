/*
 * Turns the main job list into the engine's lines and hands them to the rows. Pen-up moves only
 * set the current point in CamModel, each pen-down move becomes a line from it, and the lines
 * collect in MainList; DistributeCamLines then empties that ring into the row lists.
 */
#include "preview/cam/CamReading.h"

#include "app/UnitArithmetic.h"
#include "job/JobRecords.h"
#include "preview/cam/CamModel.h"
#include "preview/cam/CamProgress.h"
#include "settings/ParamKeys.h"

void TransformCamPoint(double& x, double& y) {
  const double ox = x, oy = y;
  switch (CamParam(P::NCDREHEN)) {
    // Example: at 90 the point (3, 4) becomes (4, -3).
    case 90: x = oy, y = -ox; break;
    case 180: x = -ox, y = -oy; break;
    case 270: x = -oy, y = ox; break;
    default: break;
  }
  if (CamParam(P::SPX)) x = -x;
  if (CamParam(P::SPY)) y = -y;
  // Turns a negative zero left by the mirror into positive zero.
  if (x == 0) x = 0.0;
  if (y == 0) y = 0.0;
}

void ReadCamLines() {
  int32_t lines = 0;
  for (JobRecord* r = JobList; r && !CamCancelled; r = r->Next) {
    CountCamStep();
    const uint32_t type = r->TypeWord & 0xFF;
    // Only the low byte of the type word names the record type.
    if (type != JrMove2D && type != JrMove3D) continue;
    double x = r->V1, y = r->V2;
    TransformCamPoint(x, y);
    const int32_t px = RoundToInt(x), py = RoundToInt(y);
    if (r->TypeWord & kJobPenUpBit) {
      CamModel.CurrentX = px;
      CamModel.CurrentY = py;
      continue;
    }
    CamLine* l = NewCamLine();
    if (!l) return;
    l->X1 = CamModel.CurrentX;
    l->Y1 = CamModel.CurrentY;
    l->X2 = px;
    l->Y2 = py;
    l->Tool = r->Tool;
    l->Id = l->ChainId = CamModel.LineCounter++;
    // Linking before the head of a ring without sentinel appends at its tail.
    if (CamModel.MainList) LinkLineBefore(l, CamModel.MainList);
    else CamModel.MainList = l;
    CamModel.CurrentX = px;
    CamModel.CurrentY = py;
    // The count is shown every 29 lines and once at the end, unless an allocation fails first.
    if (++lines % 29 == 0) ShowCamProgress(0, lines);
  }
  ShowCamProgress(0, lines);
}

void NumberCamLines() {
  CamLine* head = CamModel.MainList;
  if (!head) return;
  int32_t id = 1;
  CamLine* l = head;
  do {
    // Restarts Id at 1 in list order; ChainId keeps the reading's numbering.
    l->Id = id++;
    l = l->Next;
  } while (l != head);
}

void DistributeCamLines() {
  if (!CamModel.MainList || CamCancelled) return;
  ShowCamProgress(2, 0);
  for (int n = 1; n <= kCamRows; ++n) CamModel.ToolRows[n].LayerTool = CamParam(P::KMWERK1 + n - 1);
  while (CamModel.MainList && !CamCancelled) {
    CountCamStep();
    CamLine* l = CamModel.MainList;
    // The successor is taken before unlinking, since unlinking leaves the line self-linked.
    CamModel.MainList = l->Next == l ? nullptr : l->Next;
    UnlinkLine(l);
    int32_t t = l->Tool;
    // Example: tool 23 becomes 3, tool 20 becomes 0 and then 1.
    if (t > 10) t %= 10;
    if (t <= 0 || t > 10) t = 1;
    int32_t row = CamModel.ToolRows[t].LayerTool;
    if (row < 1 || row > kCamRows) row = 1;
    // From here on Tool holds the row number, not the job's tool.
    l->Tool = row;
    LinkLineBefore(l, CamModel.Rows[row].Lines);
  }
  ShowCamProgress(0, -1);
}
