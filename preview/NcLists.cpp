/*
 * Turns JobList into one display list per tool layer 0..ToolCount, walking the whole list once for
 * every X/Y repetition through the shared JobListBuild helpers. BuildMultiCamLists takes each move
 * record's own coordinates. BuildNcLists keeps modal state (absolute or per-axis incremental mode,
 * power, tool, position) and follows subprogram calls through JobCallStack. Both fill three extent
 * sets: every move, pen-down moves only, and pen-down moves of the first copy. The file-level
 * shading cache holds the split colour of the last layer and the last shaded Z across builds,
 * until ResetDepthShading clears it.
 */
#include "preview/NcLists.h"

#include <cmath>
#include <cstdlib>

#include "app/UnitArithmetic.h"
#include "components/Koordinaten.h"
#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "preview/JobListFrame.h"
#include "preview/JobLists.h"
#include "preview/OpenGl.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
int64_t Prm(int n) { return ParamTable[n].value; }

// layer -1 means no colour is cached. rgb holds the layer colour in the range 0..255, dominant is
// the index of the channel left unchanged by shading, and lastZ is the whole-unit Z of the last
// colour set.
struct Shading {
  int layer = -1;
  int rgb[3] = {0, 0, 0};
  int dominant = 0;
  int32_t lastZ = 0;
};
Shading shading;

bool PenUpRecord(const JobRecord& r) { return (r.TypeWord & kJobPenUpBit) != 0; }


// Applies only for FARB3D 1 (factor 128) and 4 (factor 2048). Z is truncated to an integer, so
// moves within the same whole unit keep the colour. Right after a reset, points with a truncated Z
// of 0 set no colour.
void ShadeIfNeeded(JobListBuild& b, int layer, double z) {
  const int32_t zi = int32_t(z);
  const int64_t farb = Prm(P::FARB3D);
  if ((farb != 1 && farb != 4) || zi == shading.lastZ) return;
  float rgb[3];
  DepthShadeColour(layer, z, farb == 4 ? 2048 : 128, rgb);
  SetGlColour(b, rgb[0], rgb[1], rgb[2], 1);
  shading.lastZ = zi;
}

// The Z extents of the all-moves set survive the reset. For NC builds, the pen-down set's MaxZ
// starts at -1000 and MinZ at 1000.
void ResetStartExtents(JobPreviewFields& fields, bool ncBuild) {
  DrawnExtentSet& a = fields.DrawnExtents[kExtentsDown];
  DrawnExtentSet& all = fields.DrawnExtents[kExtentsAll];
  const double keepBZmax = all.MaxZ, keepBZmin = all.MinZ;
  ResetExtentSet(a);
  if (ncBuild) {
    a.MaxZ = -1000;
    a.MinZ = 1000;
  }
  ResetExtentSet(all);
  all.MaxZ = keepBZmax;
  all.MinZ = keepBZmin;
  ResetExtentSet(fields.DrawnExtents[kExtentsFirstCopy]);
}

}  // namespace

void ResetDepthShading() { shading = Shading{}; }

// The layer colour is split only when the layer changes. Ties for the dominant channel go to blue,
// then green. Each other channel moves toward the middle by d = |z| × factor / top: values above
// 127 go down and others go up, and a result above 255 is scaled by 0.1 until it fits. For
// example, rgb (200, 50, 100) keeps red; with z = -5, factor 128 and top 10, d = 64, so green
// becomes 114 and blue becomes 164.
void DepthShadeColour(int layer, double z, int factor, float out[3]) {
  if (layer != shading.layer) {
    float c[3];
    LayerColour(layer, c);
    for (int i = 0; i < 3; ++i) shading.rgb[i] = int(std::lround(c[i] * 255.0f));
    const int r = shading.rgb[0], g = shading.rgb[1], bl = shading.rgb[2];
    if (bl >= r && bl >= g)
      shading.dominant = 2;
    else if (g >= r && g >= bl)
      shading.dominant = 1;
    else
      shading.dominant = 0;
    shading.layer = layer;
  }
  // A bounding box with MaxZ 0 falls back to 1000 so the divisor is never zero.
  const double top = JobBoundingBox.MaxZ != 0 ? JobBoundingBox.MaxZ : 1000;
  const double d = std::fabs(z) * factor / top;
  for (int i = 0; i < 3; ++i) {
    double c = shading.rgb[i];
    if (i != shading.dominant) {
      c = c > 127 ? c - d : c + d;
      while (c > 255) c *= 0.1;
    }
    out[i] = float(c / 255.0);
  }
}

void BuildMultiCamLists() {
  JobListBuild b;
  BeginListBuild(b);
  JobPreviewFields& fields = *b.Fields;
  ResetStartExtents(fields, false);
  if (JobList) {
    // Walks the records for every layer and repetition. Work offset records apply whatever their
    // layer, so each walk sees the same zero changes in order.
    PrepareDrillMarks(b, Prm(P::DJ) != 0);
    TKoordinaten* plot = Quorvex ? Quorvex->Koordinaten : nullptr;
    for (int n = 0; n <= ToolCount; ++n) {
      float colour[3];
      if (!BeginLayerList(b, n, colour)) continue;
      SetGlColour(b, colour[0], colour[1], colour[2], 1);
      for (int k = 0; k < RepetitionsY(); ++k)
        for (int l = 0; l < RepetitionsX(); ++l) {
          SetRepetition(b, l, k);
          // The last Z and the last ring position start afresh for each repetition.
          double prevZ = 0, ringX = 0, ringY = 0;
          bool haveRing = false;
          for (const JobRecord* r = JobList; r; r = r->Next) {
            CountWalkedRecord(b);
            if ((r->TypeWord & 0xFF) == JrWorkOffsetSelect) {
              ApplyWorkOffsetRecord(b, *r);
              continue;
            }
            if (!InToolLayer(*r, n)) continue;
            // The layer colour is set again for each record because travel and depth colours
            // override it within the list.
            SetGlColour(b, colour[0], colour[1], colour[2], 1);
            if (!IsMoveRecord(*r)) continue;
            const double x = PreviewX(b, r->V1), y = PreviewY(b, r->V2);
            const double z = LengthToDisplayUnit(r->V3) * JobScale.Z / b.F + (b.BaseZero[2] - b.CurrentZero[2]) +
                             JobViewOrigin.Z + SurfaceTerm(b, r->V1, r->V2);
            TakeExtent(fields.DrawnExtents[kExtentsAll], x, y, z);
            if (PenUpRecord(*r)) {
              SetTravelColour(b);
              AddVertex(b, x, y, z);
              // A drill ring marks a pen-up move that rises above the previous point's Z, unless
              // it sits exactly where the last ring was drawn.
              if (Prm(P::DJ) && z > prevZ && (!haveRing || x != ringX || y != ringY)) {
                b.Vertices += DrawDrillRing(float(x), float(y), float(-z), float(b.DrillRadius), colour[0], colour[1], colour[2]);
                ringX = x;
                ringY = y;
                haveRing = true;
              }
            } else {
              TakeExtent(fields.DrawnExtents[kExtentsDown], x, y, z);
              // First-copy extents are taken only in view mode 0 and only from repetition (0, 0).
              if (PreviewViewMode == 0 && l == 0 && k == 0) TakeExtent(fields.DrawnExtents[kExtentsFirstCopy], x, y, z);
              ShadeIfNeeded(b, n, r->V3);
              AddVertex(b, x, y, z);
              // Whenever a pen-down point is added while the plot pen is pure white, the pen is
              // changed to (254, 255, 255).
              if (plot && plot->Pen().color() == QColor(Qt::white)) {
                QPen pen = plot->Pen();
                pen.setColor(QColor(254, 255, 255));
                plot->SetPen(pen);
              }
            }
            // Updated after every move of the layer, pen up or down, so the rise test compares
            // consecutive points.
            prevZ = z;
          }
        }
      EndLayerList(b);
    }
  }
  EndListBuild(b);
}

void BuildNcLists() {
  JobListBuild b;
  BeginListBuild(b);
  JobPreviewFields& fields = *b.Fields;
  ResetStartExtents(fields, true);
  if (JobList) {
    PrepareDrillMarks(b, Prm(P::DJ) != 0);
    const int64_t farb = Prm(P::FARB3D);
    const bool korvanit = Prm(P::KORVANIT) != 0;
    const bool multipleZero = Prm(P::USEMULTIPLE0) != 0;
    double lastOffsetX = 0, lastOffsetY = 0;
    // The two warnings appear at most once per build. firstDown and the last ring position persist
    // across all layers and repetitions.
    bool fullStackSaid = false, visitLimitSaid = false;
    bool firstDown = true;
    double ringX = 0, ringY = 0;
    bool haveRing = false;
    for (int n = 0; n <= ToolCount; ++n) {
      float colour[3];
      if (!BeginLayerList(b, n, colour)) continue;
      if (farb == 0) SetGlColour(b, colour[0], colour[1], colour[2], 1);
      for (int k = 0; k < RepetitionsY(); ++k)
        for (int l = 0; l < RepetitionsX(); ++l) {
          SetRepetition(b, l, k);
          // In view mode 0 with USEMULTIPLE0, the current zeros return to the base zeros whenever
          // the repetition offset differs from the previous repetition's.
          if (PreviewViewMode == 0 && multipleZero && (b.OffsetX != lastOffsetX || b.OffsetY != lastOffsetY))
            for (int i = 0; i < 4; ++i) b.CurrentZero[i] = b.BaseZero[i];
          lastOffsetX = b.OffsetX;
          lastOffsetY = b.OffsetY;
          // Modal state restarts for every walk: empty call stack, main program, absolute mode,
          // the tool equal to the layer, power 0 and position at zero.
          JobCallStack.Depth = 0;
          CurrentSubprogram = 0;
          JobAbsoluteMode = 1;
          JobAxisModes = 0;
          int32_t tool = n;
          int32_t power = 0;
          int64_t pos[3] = {0, 0, 0};
          double prev[3] = {0, 0, 0};
          bool afterUp = true;
          const JobRecord* r = JobList;
          for (;;) {
            if (b.Walked > JobExtentsVisitLimit()) {
              // Subprograms that call each other over and over: the picture keeps what was walked.
              if (!visitLimitSaid) ProtocolLine("Vorschau: Unterprogramme zu oft aufgerufen, Zeichnung abgebrochen");
              visitLimitSaid = true;
              break;
            }
            // At the end of a list, the walk pops the call record and resumes after it; an empty
            // stack ends the walk. A null call record yields a null r, which pops again.
            if (!r) {
              JobRecord* back = nullptr;
              int32_t sub = 0;
              if (!JobCallStack.Pop(back, sub)) break;
              CurrentSubprogram = sub;
              r = back ? back->Next : nullptr;
              continue;
            }
            CountWalkedRecord(b);
            const uint32_t type = r->TypeWord & 0xFF;
            // V1 names the subprogram and counts only in the range 1..kSubprogramListCount−1 with
            // a non-null list. Other numbers are passed over silently. A call that finds the stack
            // full is passed over and logged once.
            if (type == JrSubprogramCall) {
              const int32_t sp = int32_t(r->V1);
              const JobRecord* head = sp >= 1 && sp < kSubprogramListCount ? SubprogramLists[sp] : nullptr;
              if (head) {
                if (JobCallStack.Push(const_cast<JobRecord*>(r), CurrentSubprogram)) {
                  CurrentSubprogram = sp;
                  r = head;
                  continue;
                }
                if (!fullStackSaid) {
                  fullStackSaid = true;
                  ProtocolLineFormat("Vorschau: Unterprogrammaufruf bei voller Aufrufliste uebergangen, L%d",
                                     r->SourceLine);
                }
              }
              r = r->Next;
              continue;
            }
            if (type == JrAbsoluteMode) {
              // V1 exactly 1 means absolute and anything else incremental; the whole V1 is also
              // kept as the per-axis mode bits used under KORVANIT.
              JobAbsoluteMode = r->V1 == 1.0 ? 1 : 0;
              JobAxisModes = int32_t(r->V1);
            } else if (type == JrPower) {
              power = int32_t(r->V1);
            } else if (type == JrWorkOffsetSelect) {
              ApplyWorkOffsetRecord(b, *r);
            } else if (IsMoveRecord(*r)) {
              // Only the axes in the mask change the modal position; the others keep their last
              // value.
              uint32_t mask = r->TypeWord & (kJobAxisX | kJobAxisY | kJobAxisZ);
              // Records of the plain emitters carry no axis mask: they give every axis.
              if ((r->TypeWord & 0xF00) == 0) mask = kJobAxisX | kJobAxisY | (type == JrMove3D ? kJobAxisZ : 0);
              const double v[3] = {r->V1, r->V2, r->V3};
              const uint32_t axisBit[3] = {kJobAxisX, kJobAxisY, kJobAxisZ};
              for (int a = 0; a < 3; ++a) {
                if (!(mask & axisBit[a])) continue;
                // Under KORVANIT, bits 0x10, 0x20 and 0x40 make X, Y and Z incremental one by one.
                // For example, modes 0x20 make only Y incremental.
                const bool incremental = korvanit ? (JobAxisModes & (0x10 << a)) != 0 : JobAbsoluteMode == 0;
                // Positions are int64, so each value is truncated as it is taken: position 10 plus
                // an incremental 2.7 gives 12.
                pos[a] = incremental ? int64_t(double(pos[a]) + v[a]) : int64_t(v[a]);
              }
              // A negative Tool keeps the modal tool. Records with Tool 99 are drawn in layer 0 as
              // well as in their own layer.
              if (r->Tool >= 0) tool = r->Tool;
              const bool mine = tool == n || (n == 0 && r->Tool == 99);
              if (mine) {
                if (farb != 2 && farb != 3) SetGlColour(b, colour[0], colour[1], colour[2], 1);
                const double x = PreviewX(b, double(pos[0])), y = PreviewY(b, double(pos[1]));
                const double z = LengthToDisplayUnit(double(pos[2])) * JobScale.Z / b.F +
                                 (b.CurrentZero[2] - b.BaseZero[2]) + JobViewOrigin.Z +
                                 SurfaceTerm(b, double(pos[0]), double(pos[1]));
                TakeExtent(fields.DrawnExtents[kExtentsAll], x, y, z);
                if (PenUpRecord(*r)) {
                  SetTravelColour(b);
                  if (Prm(P::DJ) && z > prev[2] && (x != prev[0] || y != prev[1]))
                    b.Vertices += DrawDrillRing(float(x), float(y), float(-z), float(b.DrillRadius), colour[0], colour[1], colour[2]);
                  // The previous point is repeated so the travel leg starts where the last move
                  // ended; a previous point exactly at (0, 0, 0), as at the start of each walk, is
                  // left out.
                  if (prev[0] != 0 || prev[1] != 0 || prev[2] != 0) AddVertex(b, prev[0], prev[1], prev[2]);
                  AddVertex(b, x, y, z);
                  afterUp = true;
                } else {
                  // Pen-down rings mark the first cut after a pen-up, or the first cut of the
                  // whole build, unless it lies on the last ring's position.
                  if (Prm(P::DJ) && (afterUp || firstDown) && (!haveRing || x != ringX || y != ringY)) {
                    b.Vertices += DrawDrillRing(float(x), float(y), float(-z), float(b.DrillRadius), colour[0], colour[1], colour[2]);
                    ringX = x;
                    ringY = y;
                    haveRing = true;
                  }
                  firstDown = false;
                  afterUp = false;
                  TakeExtent(fields.DrawnExtents[kExtentsDown], x, y, z);
                  if (PreviewViewMode == 0 && l == 0 && k == 0) TakeExtent(fields.DrawnExtents[kExtentsFirstCopy], x, y, z);
                  if (farb == 2 || farb == 3) {
                    // Grey by power: g = min(255, power × 255 / top). For example, power 5000 with
                    // MaxJobPower 10000 gives 127, and FARB3D 3 inverts this to 128.
                    const int64_t top = MaxJobPower != 0 ? MaxJobPower : 10000;
                    int64_t g = std::min<int64_t>(255, int64_t(power) * 255 / top);
                    if (farb == 3) g = 255 - g;
                    SetGlColour(b, float(g / 255.0), float(g / 255.0), float(g / 255.0), 1);
                  } else {
                    // Depth shading uses the modal Z in file units, not the display Z.
                    ShadeIfNeeded(b, n, double(pos[2]));
                  }
                  AddVertex(b, x, y, z);
                }
                prev[0] = x;
                prev[1] = y;
                prev[2] = z;
              }
            }
            r = r->Next;
          }
        }
      EndLayerList(b);
    }
  }
  EndListBuild(b);
}
