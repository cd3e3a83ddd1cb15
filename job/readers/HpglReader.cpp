/*
 * Reads HPGL plotter files, one command per HpglStep, through a PlotterReader bound to HpglState
 * and the HPGL command table, which handles tokens, listing, scaling and most commands. Moves,
 * circles, three-point arcs and function codes are handled here and emitted in plotter units.
 * ReaderPosition tracks the current point, and afterArc lets a move that lands back on the point
 * where an arc ended be dropped. HpglInit resets the reader and skips an escape device header
 * before the first step.
 */
#include "job/readers/HpglReader.h"

#include <cmath>
#include <cstdio>

#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "job/readers/PlotterReader.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

HpglReaderState HpglState;

namespace {
constexpr double kPi = 3.14159265358979323846;

// The table order matches the Command enum: a pair's index is its token code, and index 0 is
// unused.
const char kCommands[20][3] = {"  ", "PA", "PR", "SP", "PD", "PU", "DT", "LB", "IN", "CA",
                               "LT", "VS", "SC", "IP", "CI", "AA", "AR", "FC", "PP", "AT"};
enum Command : int32_t {
  PA = 1, PR, SP, PD, PU, DT, LB, IN, CA, LT, VS, SC, IP, CI, AA, AR, FC, PP, AT
};
constexpr PlotterDialect kHpglDialect = {kCommands, kHpglUnknown, true, false, "HPGL"};

int64_t chordLimitForTest = 0;

HpglReaderState& S = HpglState;
PlotterReader R(HpglState, kHpglDialect);

bool LaserSwitchedByPen() { return ParamTable[P::UL].value && !ParamTable[P::AUTOLASGX].value; }

void ChordTo(double x, double y) { EmitMove2D(x, y); }

void MoveCommand(int32_t c, bool fromNumber) {
  double x, y;
  // PA takes absolute coordinates, while PR adds its offsets to ReaderPosition after the
  // transform. fromNumber marks a step that began on a number token rather than on a command.
  if (!R.ReadMovePoint(c == PA, fromNumber, x, y)) return;
  R.FlushListingLine();
  R.TransformPoint(x, y);
  const double nx = c == PA ? x : ReaderPosition.X + x;
  const double ny = c == PA ? y : ReaderPosition.Y + y;
  // Right after an arc, a move to a point near the current one is dropped, and afterArc stays set.
  if (S.afterArc && PlotterReader::NearCurrentPoint(nx, ny)) return;
  EmitMove2D(nx, ny);
  ReaderPosition.X = nx;
  ReaderPosition.Y = ny;
  S.afterArc = 0;
}

void Circle() {
  double r, r0;
  if (!R.BeginCircle(r, r0, false)) return;
  const PlotterReader::CirclePlan plan = R.PlanCircle(r);
  // The circle starts r to the right of the centre with the pen up and is drawn pen down as arc
  // records and chords. The pen is then lifted back to the centre, so ReaderPosition ends where it
  // began.
  PenUpMove();
  EmitMove2D(ReaderPosition.X + r, ReaderPosition.Y);
  ReaderPosition.X += r;
  PenDownMove();
  EmitArc(-r, 0, 0, 6.283185, 1);
  R.CircleChords(plan, r, r0, ChordTo);
  EmitArc(0, 0, 0, 0, 0);
  PenUpMove();
  EmitMove2D(ReaderPosition.X - r, ReaderPosition.Y);
  ReaderPosition.X -= r;
  R.EndCircle();
}

void StraightTo(double xe, double ye) {
  R.TransformPoint(xe, ye);
  EmitMove2D(xe, ye);
  ReaderPosition.X = xe;
  ReaderPosition.Y = ye;
}

void ArcThrough() {
  double v[4];
  for (double& value : v) {
    if (!R.ReadNumber()) return R.Error8();
    value = R.TokenValue();
  }
  const double xi = v[0], yi = v[1], xe = v[2], ye = v[3];
  if (IsPenUp()) PenDownMove();
  R.FlushListingLine();
  const double xs = ReaderPosition.X, ys = ReaderPosition.Y;
  double cx = 0, cy = 0, angle = 0;
  // The arc is straight when the middle point matches the start or the end. Matching start and end
  // gives a full circle centred between the middle point and the end; for example, start and end
  // (0,0) through (20,0) give centre (10,0).
  bool straight = (xi == xs && yi == ys) || (xi == xe && yi == ye);
  if (!straight) {
    if (xe == xs && ye == ys) {
      cx = (xi + xe) / 2;
      cy = (yi + ye) / 2;
      angle = 360;
    } else {
      // A failed three-point fit also falls back to a straight move. The sweep comes back in
      // radians and is kept in degrees.
      long double sweep = 0;
      if (CircleFrom3Points(xs, ys, xi, yi, xe, ye, cx, cy, sweep))
        angle = static_cast<double>(sweep) * 180 * (1 / kPi);
      else
        straight = true;
    }
  }
  if (straight) {
    StraightTo(xe, ye);
  } else {
    // The centre is given relative to userPosition, and absolute mode is off only while the chords
    // are emitted.
    const double x = cx - S.userPosition.X, y = cy - S.userPosition.Y;
    S.savedAbsoluteMode = S.absoluteMode;
    S.absoluteMode = 0;
    EmitArc(x, y, 0, angle * kPi * (1.0 / 180), 1);
    const HpglPoint end{xe, ye};
    R.ArcChords(x, y, angle, &end, "AT", ChordTo);
    S.absoluteMode = S.savedAbsoluteMode;
    ReaderPosition.X = xe;
    ReaderPosition.Y = ye;
  }
  S.afterArc = 1;
  // userPosition keeps the untransformed end point for the next arc's centre.
  S.userPosition = {xe, ye};
}

void FunctionCode() {
  int32_t n, v;
  if (!R.ReadFunctionCode(n, v)) return;
  R.FlushListingLine();
  R.EmitFunctionCode(n, v, true);
  S.afterArc = 0;
}
}  // namespace

// A positive test limit replaces kHpglMaxArcChords.
int64_t HpglArcChordLimit() { return chordLimitForTest > 0 ? chordLimitForTest : kHpglMaxArcChords; }
void SetHpglArcChordLimitForTest(int64_t limit) { chordLimitForTest = limit; }

void HpglInit() {
  R.Begin();
  HpglSkipDeviceHeader();
}

void HpglSkipDeviceHeader() {
  FILE* f = std::fopen(JobFileName.c_str(), "rb");
  if (!f) return;
  int64_t offset = 0;
  // Only a file whose first byte is 27 is scanned. The offset counts the bytes read up to and
  // including the N, so ESC, I, N, ";" gives 3 and reading starts at the ";". Without an IN, the
  // file stays as it was opened.
  if (std::getc(f) == 27) {
    int previous = 0, c;
    int64_t position = 1;
    while ((c = std::getc(f)) != EOF) {
      ++position;
      if (previous == 'I' && c == 'N') {
        offset = position;
        break;
      }
      previous = c;
    }
  }
  std::fclose(f);
  if (offset > 0) OpenJobFile(JobFileName, offset);
}

void HpglFlushListingLine() { R.FlushListingLine(); }
int32_t HpglLookupCommand() { return R.LookupCommand(); }
int32_t HpglReadToken() { return R.ReadToken(); }
void HpglTransformPoint(double& x, double& y) { R.TransformPoint(x, y); }
void HpglScaleRadius(double& r) { R.ScaleRadius(r); }

int32_t HpglStep() {
  const int32_t t = R.ReadToken();
  if (R.EndOfData(t)) return 0;
  // A PD directly after SP first re-emits the current point.
  if (t == PD && S.lastCommand == SP) EmitMove2D(ReaderPosition.X, ReaderPosition.Y);
  const bool fromNumber = t == kHpglNumber;
  const int32_t c = R.CommandOf(t);
  switch (c) {
    case PA: case PR: MoveCommand(c, fromNumber); break;
    case SP: R.SelectPen(); break;
    case PD:
      PenDownMove();
      // When the pen switches the laser, PD switches output 3 on and PU switches it off.
      if (LaserSwitchedByPen()) EmitOutput(3);
      R.RouteCoordinatesByMode();
      break;
    case PU:
      if (LaserSwitchedByPen()) EmitOutput(-3);
      PenUpMove();
      R.RouteCoordinatesByMode();
      break;
    case DT: R.SetLabelTerminator(); break;
    case LB: R.SkipLabel(); break;
    case IN:
      R.Initialize();
      break;
    case SC: R.ScaleCommand(); break;
    case IP: R.ScalingPoints(); break;
    case CI: Circle(); break;
    case AA: case AR:
      // Arcs leave afterArc set, so a following move to their end point is dropped.
      R.Arc(c == AA, ChordTo, c == AA ? "AA" : "AR");
      S.afterArc = 1;
      break;
    case FC: FunctionCode(); break;
    case PP: R.PenPlunge(); break;
    case AT: ArcThrough(); break;
    case kHpglEscape: R.EscapeSequence(); break;
    // Any other token has its numbers skipped.
    default: R.SkipNumbers(); break;
  }
  return 1;
}
