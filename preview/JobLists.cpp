/*
 * Builds the preview's display lists from the job's record list. For each used tool layer, and for
 * each repetition of the NUANZX × NUANZY grid, the build walks every record. Cutting moves extend
 * a coloured line strip. Pen-up moves become grey travel lines or strip breaks. Drill formats draw
 * discs, and DJ adds rings at pen-up points. ComputeDrillExtents makes a separate pass over the
 * same records for the XY span that sizes the drill marks. Frame, coordinate and extent handling
 * come from the JobListFrame helpers.
 */
#include "preview/JobLists.h"

#include <cmath>

#include "app/UnitArithmetic.h"
#include "components/ColorBut.h"
#include "job/JobLoadFlags.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "preview/JobListFrame.h"
#include "preview/OpenGl.h"
#include "preview/PreviewViewState.h"
#include "preview/ToolLayerButtons.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
constexpr double kFullTurn = 6.28272;

int64_t Prm(int n) { return ParamTable[n].value; }


// Null when there is no main window; the drawing functions then only count vertices.
TOpenGl* Gl() { return Quorvex ? Quorvex->Preview : nullptr; }

// The ten angles and the two closing ones of a drill mark.
template <typename Each>
int DrillMarkVertices(float x, float y, float z, float r, Each each) {
  int counted = 0;
  double a = 0;
  for (; a < kFullTurn; a += 0.1 * kFullTurn) {
    each(counted, x + r * std::cos(a), y + r * std::sin(a), z);
    ++counted;
  }
  for (int i = 0; i < 2; ++i, a += 0.1 * kFullTurn) each(-1, x + r * std::cos(a), y + r * std::sin(a), z);
  return counted;
}

// Layer 0 holds tools 0 and 99. When it is used, its button is enabled and high tools are shown;
// otherwise the button is disabled with a grey raised look.
void Layer0Button(JobPreviewFields& fields) {
  TColorBut* w0 = Quorvex ? Quorvex->werk[0] : nullptr;
  if (JobToolsUsed[0]) {
    if (w0) w0->setEnabled(true);
    fields.ShowHighTools = 1;
    UpdateToolLayerButtons();
    return;
  }
  if (w0) {
    w0->setEnabled(false);
    SetToolButtonLook(w0, ButtonFaceColour(), QColor(128, 128, 128), TColorBut::bbRaised);
  }
  fields.ShowHighTools = 0;
}
}  // namespace

// The radius is 0.4 % of the larger side, and a zero side takes the other's length: w 200, h 0
// gives 0.8. Both sides zero gives 0.
double DrillMarkRadius(double minX, double maxX, double minY, double maxY) {
  double w = maxX - minX, h = maxY - minY;
  if (h == 0) h = w;
  if (w == 0) w = h;
  if (w == 0 && h == 0) return 0;
  return std::fabs(0.004 * std::max(w, h));
}

// Closes the open strip, draws the filled disc, then reopens a line strip so the caller keeps
// drawing strips. z is passed through unchanged, so the caller negates it itself.
int DrawDrillDisc(float x, float y, float z, float r) {
  TOpenGl* gl = Gl();
  if (gl) {
    gl->EndPrimitive();
    gl->BeginPolygon();
  }
  const int n = DrillMarkVertices(x, y, z, r, [gl](int, double vx, double vy, double vz) {
    if (gl) gl->Vertex(float(vx), float(vy), float(vz));
  });
  if (gl) {
    gl->EndPrimitive();
    gl->BeginLineStrip();
  }
  return n;
}

// The colour is set only after the first vertex, so that vertex keeps whatever colour was current.
int DrawDrillRing(float x, float y, float z, float r, double red, double green, double blue) {
  TOpenGl* gl = Gl();
  if (gl) {
    gl->EndPrimitive();
    gl->BeginLineStrip();
  }
  const int n = DrillMarkVertices(x, y, z, r, [gl, red, green, blue](int counted, double vx, double vy, double vz) {
    if (!gl) return;
    gl->Vertex(float(vx), float(vy), float(vz));
    if (counted == 0) gl->SetColor(float(red), float(green), float(blue), 1.0f);
  });
  if (gl) {
    gl->EndPrimitive();
    gl->BeginLineStrip();
  }
  return n;
}

// Uses its own frame without BeginListBuild: no GL, no busy mark, no work-offset or surface terms.
// Only XY of move records is taken into sets Down and All.
void ComputeDrillExtents() {
  JobListBuild b;
  b.Fields = &PreviewFields();
  b.F = JobUnitsPerMillimetre();
  b.FactorX = JobScale.X / b.F;
  b.FactorY = JobScale.Y / b.F;
  DrawnExtentSet& a = b.Fields->DrawnExtents[kExtentsDown];
  ResetExtentSet(a);
  ResetExtentSet(b.Fields->DrawnExtents[kExtentsAll]);
  for (int n = 0; n <= ToolCount; ++n) {
    if (!JobToolsUsed[n]) continue;
    for (int k = 0; k < RepetitionsY(); ++k)
      for (int l = 0; l < RepetitionsX(); ++l) {
        const double ox = PreviewViewMode == 0 ? LengthToDisplayUnit(l * Prm(P::NUDIFFX) * 0.001)
                                               : LengthToDisplayUnit((l * Prm(P::NUDIFFX) + Prm(P::UX)) * 0.001);
        const double oy = PreviewViewMode == 0 ? LengthToDisplayUnit(k * Prm(P::NUDIFFY) * 0.001)
                                               : LengthToDisplayUnit((k * Prm(P::NUDIFFY) + Prm(P::UY)) * 0.001);
        for (const JobRecord* r = JobList; r; r = r->Next) {
          CountWalkedRecord(b);
          if (!InToolLayer(*r, n) || !IsMoveRecord(*r)) continue;
          TakeExtentXY(a, (r->V1 - JobReferenceDisplay.X) * b.FactorX + ox, (r->V2 - JobReferenceDisplay.Y) * b.FactorY + oy);
        }
      }
  }
}

void BuildJobLists() {
  JobListBuild b;
  BeginListBuild(b);
  JobPreviewFields& fields = *b.Fields;
  for (DrawnExtentSet& s : fields.DrawnExtents) ResetExtentSet(s);
  if (JobList) {
    // Drill marks are prepared when DJ is set or the data format is 1 or 2.
    PrepareDrillMarks(b, Prm(P::DJ) || DataFormat == 1 || DataFormat == 2);
    Layer0Button(fields);
    const double travelLift = Prm(P::TLIFT) * 0.001;
    const bool drillFormat = DataFormat == 1 || DataFormat == 2;
    for (int n = 0; n <= ToolCount; ++n) {
      float colour[3];
      if (!BeginLayerList(b, n, colour)) continue;
      SetGlColour(b, colour[0], colour[1], colour[2], 1);
      const double depth = LayerDepth(n);
      // travelFirst runs across every repetition of the layer and flips at each shown pen-up, so
      // successive travel pairs go up-down, then down-up, and join into one zigzag strip.
      bool travelFirst = true;
      for (int k = 0; k < RepetitionsY(); ++k)
        for (int l = 0; l < RepetitionsX(); ++l) {
          SetRepetition(b, l, k);
          double prevX = 0, prevY = 0;
          bool havePrev = false;
          for (const JobRecord* r = JobList; r; r = r->Next) {
            CountWalkedRecord(b);
            const uint32_t type = r->TypeWord & 0xFF;
            // Work-offset records are handled before the layer filter, so the current zero is
            // right in every layer.
            if (type == JrWorkOffsetSelect) {
              ApplyWorkOffsetRecord(b, *r);
              continue;
            }
            if (!InToolLayer(*r, n)) continue;
            SetGlColour(b, colour[0], colour[1], colour[2], 1);
            if (!IsMoveRecord(*r)) continue;
            const double x = PreviewX(b, r->V1), y = PreviewY(b, r->V2);
            double z = 0;
            // Layer 0 stays at Z 0. Other layers add the work-offset Z shift, the view origin, the
            // layer depth and the surface term.
            if (n >= 1) z = b.BaseZero[2] - b.CurrentZero[2] + JobViewOrigin.Z + depth + SurfaceTerm(b, r->V1, r->V2);
            TakeExtent(fields.DrawnExtents[kExtentsAll], x, y, z);
            if (r->TypeWord & kJobPenUpBit) {
              if (n >= 1 && fields.ShowEmptyMoves) {
                JobToolsUsed[ToolCount + 1] = 1;
                SetGlColour(b, 0.5f, 0.5f, 0.5f, 0.5f);
                const double travelZ = JobViewOrigin.Z - travelLift, depthZ = JobViewOrigin.Z + depth;
                AddVertex(b, x, y, travelFirst ? travelZ : depthZ);
                AddVertex(b, x, y, travelFirst ? depthZ : travelZ);
                travelFirst = !travelFirst;
                TakeExtent(fields.DrawnExtents[kExtentsAll], x, y, travelZ);
              } else {
                if (n >= 1) JobToolsUsed[ToolCount + 1] = 0;
                if (b.Gl) {
                  b.Gl->EndPrimitive();
                  b.Gl->BeginLineStrip();
                }
                SetGlColour(b, 0, 0, 0, 0);
                AddVertex(b, x, y, z);
                if (b.Gl) {
                  b.Gl->EndPrimitive();
                  b.Gl->BeginLineStrip();
                }
                SetGlColour(b, colour[0], colour[1], colour[2], 1);
              }
              // A ring is drawn only where the position differs from the previous move, so
              // repeated pen-ups at one spot draw one ring.
              if (n >= 1 && Prm(P::DJ) && (!havePrev || x != prevX || y != prevY))
                b.Vertices += DrawDrillRing(float(x), float(y), float(-z), float(b.DrillRadius), colour[0], colour[1], colour[2]);
            } else {
              TakeExtent(fields.DrawnExtents[kExtentsDown], x, y, z);
              // The first-copy set takes only repetition (0, 0) in view mode 0.
              if (PreviewViewMode == 0 && l == 0 && k == 0) TakeExtent(fields.DrawnExtents[kExtentsFirstCopy], x, y, z);
              if (drillFormat)
                b.Vertices += DrawDrillDisc(float(x), float(y), float(-z), float(b.DrillRadius));
              else
                AddVertex(b, x, y, z);
            }
            prevX = x;
            prevY = y;
            havePrev = true;
          }
        }
      EndLayerList(b);
    }
  }
  EndListBuild(b);
}
