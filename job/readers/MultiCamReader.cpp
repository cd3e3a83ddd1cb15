/*
 * Reads MultiCAM plotter files, an HPGL dialect with Z commands, one command per
 * MultiCamReaderStep through a PlotterReader bound to MultiCamState. Every move carries a Z:
 * zUpState records whether the pen is up, and Level() gives the matching zUp or zDown. Once ZZ
 * switches coordinates3D on, PA and PR read a third number, which is added to that level. SP sets
 * skipLift to hold back the vertical step before the next 3D move, and several commands clear it
 * again. MultiCamReaderInit must run before the first step.
 */
#include "job/readers/MultiCamReader.h"

#include <cmath>

#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "job/readers/PlotterReader.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

MultiCamReaderState MultiCamState;

namespace {
const char kCommands[25][3] = {"  ", "PA", "PR", "SP", "PD", "PU", "DT", "LB", "IN", "CA", "LT", "VS", "SC",
                               "IP", "CI", "AA", "AR", "ZZ", "ZD", "ZU", "SF", "ZO", "TC", "FC", "PP"};
enum Command : int32_t {
  PA = 1, PR, SP, PD, PU, DT, LB, IN, CA, LT, VS, SC, IP, CI, AA, AR, ZZ, ZD, ZU, SF, ZO, TC, FC, PP
};
constexpr PlotterDialect kMultiCamDialect = {kCommands, kMultiCamUnknown, false, true, "MultiCAM"};

MultiCamReaderState& S = MultiCamState;
PlotterReader R(MultiCamState, kMultiCamDialect);

// Pen up gives zUp, pen down gives zDown. zUp holds the negated ZU value.
double Level() { return S.zUpState == 1 ? S.zUp : S.zDown; }

// Arc chords: in three-coordinate mode at the current Z on its level, else at the down level.
void ArcChordTo(double x, double y) {
  EmitMove3D(x, y, S.coordinates3D ? ReaderPosition.Z + Level() : S.zDown);
}
// Circle chords always run at the down level.
void CircleChordTo(double x, double y) { EmitMove3D(x, y, S.zDown); }

void MoveCommand(int32_t c, bool fromNumber) {
  double x, y;
  if (!R.ReadMovePoint(c == PA, fromNumber, x, y)) return;
  R.TransformPoint(x, y);
  const double nx = c == PA ? x : ReaderPosition.X + x;
  const double ny = c == PA ? y : ReaderPosition.Y + y;
  if (S.coordinates3D) {
    if (!R.ReadNumber()) return R.Error8();
    const double z = R.TokenValue();
    R.FlushListingLine();
    // ReaderPosition.Z keeps the file Z without the level, and the move goes to fileZ + Level().
    // For example, with the pen up, zUp -200 and PA 100,50,10, it first goes vertically to -190 at
    // the current point, then to (100,50,-190).
    const double fileZ = c == PA ? z : ReaderPosition.Z + z;
    // After an arc, a move near the current point whose Z differs by less than one unit is
    // dropped.
    if (S.afterArc && PlotterReader::NearCurrentPoint(nx, ny) && std::trunc(fileZ - ReaderPosition.Z) == 0) {
      S.skipLift = 0;
      return;
    }
    S.afterArc = 0;
    const double mz = fileZ + Level();
    // After SP, skipLift leaves out that vertical step.
    if (S.zUpState == 1 && !S.skipLift) EmitMove3D(ReaderPosition.X, ReaderPosition.Y, mz);
    EmitMove3D(nx, ny, mz);
    ReaderPosition.X = nx;
    ReaderPosition.Y = ny;
    ReaderPosition.Z = fileZ;
    S.skipLift = 0;
    return;
  }
  R.FlushListingLine();
  // In two-coordinate mode, moves run at the current level.
  if (S.afterArc && PlotterReader::NearCurrentPoint(nx, ny)) return;
  S.afterArc = 0;
  EmitMove3D(nx, ny, Level());
  ReaderPosition.X = nx;
  ReaderPosition.Y = ny;
}

void Circle() {
  S.skipLift = 0;
  double r, r0;
  if (!R.BeginCircle(r, r0, true)) return;
  const PlotterReader::CirclePlan plan = R.PlanCircle(r);
  PenUpMove();
  // The tool goes to zUp over the start point, drops to zDown and draws the circle. It then lifts
  // at the start point and returns to the centre at zUp.
  EmitMove3D(ReaderPosition.X + r, ReaderPosition.Y, S.zUp);
  EmitMove3D(ReaderPosition.X + r, ReaderPosition.Y, S.zDown);
  ReaderPosition.X += r;
  PenDownMove();
  EmitArc(-r, 0, 0, 6.283185, 1);
  R.CircleChords(plan, r, r0, CircleChordTo);
  EmitArc(0, 0, 0, 0, 0);
  PenUpMove();
  EmitMove3D(ReaderPosition.X, ReaderPosition.Y, S.zUp);
  ReaderPosition.X -= r;
  EmitMove3D(ReaderPosition.X, ReaderPosition.Y, S.zUp);
  R.EndCircle();
}

void SetLevel(bool down) {
  if (!R.ReadNumber()) return R.Error8();
  const double v = R.TokenValue();
  S.skipLift = 0;
  if (down) {
    S.zDown = v;
    // ZD moves to the new depth at once only while the pen is down. ZU moves to the new height
    // only while the pen is up.
    if (S.zUpState == 0) EmitMove3D(ReaderPosition.X, ReaderPosition.Y, S.zDown);
    return;
  }
  S.zUp = -v;
  R.FlushListingLine();
  if (S.zUpState == 1) EmitMove3D(ReaderPosition.X, ReaderPosition.Y, S.zUp);
}

void FeedRates() {
  S.skipLift = 0;
  // SF a sets all three feed rates to a, and SF a,b sets the third to b: SF 20,5 gives 20,20,5.
  // Without a number, the token is handed back.
  if (!R.ReadNumber()) return R.HandBack();
  const double first = R.TokenValue();
  double second = first;
  if (R.ReadNumber()) {
    second = R.TokenValue();
    R.FlushListingLine();
  } else {
    R.HandBack();
  }
  EmitFeedRates(first, first, second);
}

void SpindleSpeed() {
  // ZO reads two numbers and emits the second as an integer power; the first is not used.
  if (!R.ReadNumber()) return R.HandBack();
  if (!R.ReadNumber()) return R.Error8();
  EmitPower(R.TokenInt());
  R.FlushListingLine();
  S.skipLift = 0;
}

void FunctionCode() {
  int32_t n, v;
  if (!R.ReadFunctionCode(n, v)) return;
  R.EmitFunctionCode(n, v, false);
  R.FlushListingLine();
  S.afterArc = 0;
}
}  // namespace

void MultiCamReaderInit() {
  R.Begin();
  ReaderPosition.Z = 0;
  S.zDown = 0;
  // DataFormat 5 gives no lift; otherwise TLIFT is scaled to file units. For example, TLIFT 5000
  // at 40 units per mm gives zUp -200.
  S.zUp = DataFormat == 5 ? 0 : -ParamTable[P::TLIFT].value * JobUnitsPerMillimetre() * 0.001;
  S.coordinates3D = 0;
  S.zUpState = 0;
  S.skipLift = 0;
}

int32_t MultiCamReadToken() { return R.ReadToken(); }
int32_t MultiCamLookupCommand() { return R.LookupCommand(); }
void MultiCamFlushListingLine() { R.FlushListingLine(); }
void MultiCamTransformPoint(double& x, double& y) { R.TransformPoint(x, y); }
void MultiCamScaleRadius(double& r) { R.ScaleRadius(r); }

int32_t MultiCamReaderStep() {
  const int32_t t = R.ReadToken();
  if (R.EndOfData(t)) return 0;
  const bool fromNumber = t == kHpglNumber;
  const int32_t c = R.CommandOf(t);
  switch (c) {
    case PA: case PR: MoveCommand(c, fromNumber); break;
    case SP:
      R.SelectPen();
      // SP sets skipLift so the next 3D move goes straight to its target.
      S.skipLift = 1;
      break;
    case PD:
      PenDownMove();
      // In two-coordinate mode, PD and PU move Z only when the pen state changes. In
      // three-coordinate mode, the next move carries the Z.
      if (S.coordinates3D == 0 && S.zUpState == 1) EmitMove3D(ReaderPosition.X, ReaderPosition.Y, S.zDown);
      S.zUpState = 0;
      R.RouteCoordinatesByMode();
      break;
    case PU:
      PenUpMove();
      if (S.coordinates3D == 0 && S.zUpState == 0) EmitMove3D(ReaderPosition.X, ReaderPosition.Y, S.zUp);
      S.zUpState = 1;
      R.RouteCoordinatesByMode();
      break;
    case DT: R.SetLabelTerminator(); break;
    case LB: R.SkipLabel(); break;
    case IN:
      R.Initialize();
      S.skipLift = 0;
      break;
    case SC:
      R.ScaleCommand();
      S.skipLift = 0;
      break;
    case IP:
      R.ScalingPoints();
      S.skipLift = 0;
      break;
    case CI: Circle(); break;
    case AA: case AR:
      R.Arc(c == AA, ArcChordTo, c == AA ? "AA" : "AR");
      S.afterArc = 1;
      S.skipLift = 0;
      break;
    case ZZ:
      // ZZ sets coordinates3D from its number. Without one, the token is handed back and the mode
      // stays.
      if (R.ReadNumber())
        S.coordinates3D = R.TokenInt();
      else
        R.HandBack();
      S.skipLift = 0;
      break;
    case ZD: SetLevel(true); break;
    case ZU: SetLevel(false); break;
    case SF: FeedRates(); break;
    case ZO: SpindleSpeed(); break;
    case TC:
      // TC skips its text up to a ";" or a zero character.
      for (unsigned char d = ReadJobChar(); d != 0 && d != ';'; d = ReadJobChar()) {
      }
      break;
    case FC: FunctionCode(); break;
    case PP: R.PenPlunge(); break;
    case kHpglEscape: R.EscapeSequence(); break;
    default: R.SkipNumbers(); break;
  }
  return 1;
}
