/*
 * Turns the loaded job's linked record list into machine steps, one per fetch. FetchPlotStep
 * scales plot records from the job origin onto the machine zero. FetchJobStep serves DIN/ISO jobs:
 * it tracks a file-unit position in FeedPosition under absolute or incremental modes, shifts moves
 * by the active work offset slot, and enters and leaves subprograms through JobCallStack. Both
 * move FeedPointer forward, refill records from the reader when the list runs dry, skip
 * switched-off layers and record the last records fed. At the end they rewind to JobList and
 * return false. BeginJobFeed sets FeedPosition and the slot values before a DIN/ISO feed starts.
 */
#include "run/StepFeeder.h"

#include <cmath>
#include <cstdio>

#include <QAction>

#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "preview/PreviewViewState.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/FileListWindow.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/params/ToolCount.h"
#include "ui/touch/FNewQuorvex.h"

// LastFedRecord is the record of the last step handed out. PreviousFedRecord is the one before it,
// updated only when HandOut is asked to.
JobRecord* LastFedRecord = nullptr;
JobRecord* PreviousFedRecord = nullptr;
// Set by MarkJobFeed(1) and used by MarkJobFeed(2) to jump the cursor back.
JobRecord* FeedMark = nullptr;
int32_t LastFeedMarkOp = 0;
JobRecord* SavedFeedPointer = nullptr;
// Source line of the last move or arc handed out; 0 means no single-step stop is armed.
int32_t StepStopLine = 0;
// Position in file units; every axis is truncated to an integer on each update.
FeedPoint4 FeedPosition = {};
// Work offset slot 0..5, which is logged as G54 + slot.
int32_t WorkOffsetSlot = 0;
int32_t StartWorkOffsetSlot = 0;
// SlotBase holds the slot values in force when the feed began and SlotOffset those of the current
// slot. Moves add SlotOffset - SlotBase.
SlotValues SlotBase = {};
SlotValues SlotOffset = {};
int32_t ShownZeroOffset[3] = {};
uint8_t SingleStepMode = 0;

namespace {
int32_t Param(int n) { return ParamTable[n].value; }
// The low byte of TypeWord is the record type and bits 8..11 are the axis mask.
uint32_t TypeOf(const JobRecord* r) { return r->TypeWord & 0xFFu; }
uint32_t AxesOf(const JobRecord* r) { return (r->TypeWord >> 8) & 0xFu; }
uint8_t ToolUpOf(const JobRecord* r) { return (r->TypeWord & kJobPenUpBit) ? 1 : 0; }
int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

// Records may only run out in memory while the reader still has data.
void Refill() {
  if (!FeedPointer && JobDataEnd != 1) RefillJobRecords();
}

void Advance() {
  // Precondition: FeedPointer is not null.
  FeedPointer = FeedPointer->Next;
  Refill();
}

bool LayerOff(const JobRecord* r) {
  // A tool above ToolCount is always skipped and tool 0 never is. For example, tool 3 is skipped
  // when parameter WA1 + 2 is 0.
  if (r->Tool > ToolCount) return true;
  return r->Tool >= 1 && Param(P::WA1 + r->Tool - 1) == 0;
}

// The stop after each source line in single-step mode; the record stays for the next fetch.
bool SingleStepStop(MachineStep& s) {
  // The stop comes when the next record belongs to a different source line than the last move.
  // StepStopLine is cleared so that the next fetch hands out that record.
  if (!FeedPointer || !SingleStepMode || StepStopLine == 0 || FeedPointer->SourceLine == StepStopLine) return false;
  StepStopLine = 0;
  s.StepType = JrStop;
  s.StepX = s.StepY = s.StepZ = s.StepU = 0;
  s.Tool = FeedPointer->Tool;
  s.Line = FeedPointer->SourceLine;
  return true;
}

// When these conditions fail, arc records are skipped.
bool ArcsAllowed() {
  return ControllerVersion >= 13000 && JobScale.X == JobScale.Y && JobOffsetsZero() && Param(P::WTAST) == 0 &&
         !SurfaceCorrectionOn;
}

void Clamp(MachineStep& s) {
  s.StepX = ClampToMachineTable(0, s.StepX);
  s.StepY = ClampToMachineTable(1, s.StepY);
  s.StepZ = ClampToMachineTable(2, s.StepZ);
}

void HandOut(MachineStep& s, JobRecord* r, int32_t type, bool updatePrevious) {
  s.StepType = type;
  s.Tool = r->Tool;
  s.Line = r->SourceLine;
  // When updatePrevious is false, PreviousFedRecord keeps the older record, so MarkJobFeed(1)
  // skips over feed rates and mode records.
  if (updatePrevious) PreviousFedRecord = LastFedRecord;
  LastFedRecord = r;
  FeedPointer = r->Next;
}

SlotValues SlotParams(int32_t s) {
  // Each slot has four parameters from N1X on; for example, slot 2 uses N1X + 8 .. N1X + 11.
  const int base = P::N1X + 4 * s;
  return {static_cast<double>(Param(base)), static_cast<double>(Param(base + 1)),
          static_cast<double>(Param(base + 2)), static_cast<double>(Param(base + 3))};
}

void SetShownZeroOffset() {
  ShownZeroOffset[0] = Trunc(SlotOffset.X);
  ShownZeroOffset[1] = Trunc(SlotOffset.Y);
  ShownZeroOffset[2] = Trunc(SlotOffset.Z);
}

void FeedPositionFromReported() {
  // Inverse of the JobMove formula: the reported machine position minus the slot offset, unscaled
  // and moved back onto the job origin.
  FeedPosition.X = Trunc((ReportedPosition[RepX] - SlotOffset.X) / JobScale.X + JobOrigin.X);
  FeedPosition.Y = Trunc((ReportedPosition[RepY] - SlotOffset.Y) / JobScale.Y + JobOrigin.Y);
  FeedPosition.Z = Trunc((ReportedPosition[RepZ] - ToolLengthCorrectedZ(Trunc(SlotOffset.Z))) / JobScale.Z);
}

void LogZeroLines() {
  const int zero[3] = {Param(P::UX), Param(P::UY), Param(P::UZ)};
  const double offset[3] = {SlotOffset.X, SlotOffset.Y, SlotOffset.Z};
  const double base[3] = {SlotBase.X, SlotBase.Y, SlotBase.Z};
  const char axis[3] = {'X', 'Y', 'Z'};
  for (int i = 0; i < 3; ++i) {
    char line[128];
    // Example: zero 1000, offset 50.7 and base 20 give "NullX = 1000 + 50 - 20 = 1030", since the
    // sum 1030.7 is truncated.
    std::snprintf(line, sizeof line, "Null%c = %ld + %ld - %ld = %ld", axis[i], static_cast<long>(zero[i]),
                  static_cast<long>(Trunc(offset[i])), static_cast<long>(Trunc(base[i])),
                  static_cast<long>(Trunc(zero[i] + offset[i] - base[i])));
    ProtocolLine(line);
  }
}

void ShowSlot(int32_t s) {
  ShowWorkOffsetButtons(s, true);
  // The touch window only shows slots 0..5.
  if (FNewQuorvex && s >= 0 && s < 6) {
    FNewQuorvex->SelectWorkOffset(static_cast<uint32_t>(s));
    FNewQuorvex->ShowWorkOffsetImage(s);
  }
}

void SwitchWorkOffset(int32_t s, bool logZero) {
  // SlotBase stays unchanged, so later moves shift by the new slot minus the start slot.
  // FeedPosition is recomputed from the reported position, so later incremental moves continue
  // from where the machine is.
  WorkOffsetSlot = s;
  SlotOffset = SlotParams(s);
  SetShownZeroOffset();
  FeedPositionFromReported();
  ShowSlot(s);
  ProtocolLineFormat("Nullpunkt-Button G%d", 54 + s);
  if (logZero) LogZeroLines();
}

bool SwitchesOffset(const JobRecord* r) {
  // The record's Tool field carries the slot as 1..6; the switch only applies with USEMULTIPLE0
  // set.
  return TypeOf(r) == JrWorkOffsetSelect && r->Tool >= 1 && r->Tool <= 6 && Param(P::USEMULTIPLE0);
}

// The DIN/ISO position after a move record, in file units.
void MoveFeedPosition(const JobRecord* r) {
  // Only axes whose bit is set in the mask change. With KORVANIT, X/Y/Z follow their own
  // incremental bits in JobAxisModes, while U always follows the global mode. For example, an
  // incremental V1 of 5 moves X from 10 to 15.
  const uint32_t m = AxesOf(r);
  const double v[4] = {r->V1, r->V2, r->V3, r->V4};
  int32_t* const pos[4] = {&FeedPosition.X, &FeedPosition.Y, &FeedPosition.Z, &FeedPosition.U};
  const bool perAxis = Param(P::KORVANIT) != 0;
  const int32_t incrementalBit[3] = {0x10, 0x20, 0x40};
  for (int a = 0; a < 4; ++a) {
    if (!(m & (1u << a))) continue;
    const bool incremental = perAxis && a < 3 ? (JobAxisModes & incrementalBit[a]) != 0 : !JobAbsoluteMode;
    *pos[a] = incremental ? Trunc(*pos[a] + v[a]) : Trunc(v[a]);
  }
}

void SetModes(const JobRecord* r) {
  // V1 of exactly 1.0 means absolute. The same value, truncated, becomes the axis mode bits; for
  // example, 16 sets X incremental (0x10).
  JobAbsoluteMode = r->V1 == 1.0 ? 1 : 0;
  JobAxisModes = Trunc(r->V1);
}

// Copies are laid out on a grid: zero = column or row times the copy distance, plus UX or UY.
int32_t ZeroX() { return CopyColumn * Param(P::NUDIFFX) + Param(P::UX); }
int32_t ZeroY() { return CopyRow * Param(P::NUDIFFY) + Param(P::UY); }

void PlotMove(MachineStep& s, JobRecord* r, uint32_t t) {
  // Distances are divided by units per millimetre and multiplied by 1000. For example, with 40
  // units per mm and scale 1, V1 - origin = 400 adds 10000 to ZeroX.
  const double u = JobUnitsPerMillimetre();
  s.StepToolUp = ToolUpOf(r);
  const bool pa00 = Param(P::PA00) != 0;
  const auto scaled = [&](const JobRecord* p) {
    s.StepX = RoundToInt(ZeroX() + (p->V1 - JobOrigin.X) * JobScale.X / u * 1000.0);
    s.StepY = RoundToInt(ZeroY() + (p->V2 - JobOrigin.Y) * JobScale.Y / u * 1000.0);
    s.StepZ = RoundToInt(ToolLengthCorrectedZ(Param(P::UZ)) + p->V3 * JobScale.Z / u * 1000.0);
  };
  // A final record at 0,0,0 repeats the last fed position; with PA00 set, X/Y become -1/-1. That
  // pair is also kept out of Clamp below.
  if (r->V1 == 0.0 && r->V2 == 0.0 && r->V3 == 0.0 && !r->Next) {
    scaled(LastFedRecord ? LastFedRecord : r);
    if (pa00) s.StepX = s.StepY = -1;
  } else if (r->V1 == 0.0 && r->V2 == 0.0 && pa00 && DataFormat != 7 && ToolUpOf(r)) {
    s.StepX = s.StepY = -1;
    // The extra 0.5 is added on top of RoundToInt's own rounding.
    s.StepZ = RoundToInt(ToolLengthCorrectedZ(Param(P::UZ)) + r->V3 * JobScale.Z / u * 1000.0 + 0.5);
  } else {
    scaled(r);
  }
  if (!(s.StepX == -1 && s.StepY == -1)) Clamp(s);
  // 2D moves always carry Z 0, so the corrected Z is dropped.
  if (t != JrMove3D) s.StepZ = 0;
  HandOut(s, r, static_cast<int32_t>(t), true);
  StepStopLine = s.Line;
}

void JobMove(MachineStep& s, JobRecord* r, uint32_t t) {
  MoveFeedPosition(r);
  // Example: zero 1000, slot shift 0, FeedPosition.X 50, origin 10 and scale 2 give 1000 + 40 * 2
  // = 1080.
  s.StepX = RoundToInt(ZeroX() + (SlotOffset.X - SlotBase.X) + (FeedPosition.X - JobOrigin.X) * JobScale.X);
  s.StepY = RoundToInt(ZeroY() + (SlotOffset.Y - SlotBase.Y) + (FeedPosition.Y - JobOrigin.Y) * JobScale.Y);
  s.StepZ = RoundToInt(ToolLengthCorrectedZ(Trunc(Param(P::UZ) + SlotOffset.Z - SlotBase.Z)) +
                       FeedPosition.Z * JobScale.Z);
  s.StepU = Trunc(static_cast<double>(Param(P::X4U)) + FeedPosition.U);
  if (t != JrMove3D) s.StepZ = 0;
  Clamp(s);
  s.StepToolUp = ToolUpOf(r);
  const bool noAxes = AxesOf(r) == 0;
  // A move without axes is handed out as type 13 and does not arm a single-step stop.
  HandOut(s, r, noAxes ? 13 : static_cast<int32_t>(t), true);
  if (!noAxes) StepStopLine = s.Line;
}

// Skips switched-off layers of a DIN/ISO job; the skipped records still change the state.
void SkipJobLayers() {
  while (FeedPointer && LayerOff(FeedPointer)) {
    const JobRecord* r = FeedPointer;
    const uint32_t t = TypeOf(r);
    if (t == JrAbsoluteMode) SetModes(r);
    if (SwitchesOffset(r)) SwitchWorkOffset(r->Tool - 1, false);
    if (t == JrMove3D) MoveFeedPosition(r);
    Advance();
  }
}

// Follows a call at the cursor; false when the cursor holds no call.
bool FollowCall() {
  JobRecord* r = FeedPointer;
  if (TypeOf(r) != JrSubprogramCall) return false;
  const int32_t n = Trunc(r->V1);
  // A call to a missing or out-of-range subprogram is stepped over.
  if (n < 0 || n >= kSubprogramListCount || !SubprogramLists[n]) {
    FeedPointer = r->Next;
  } else if (!JobCallStack.Push(r, CurrentSubprogram)) {
    // A program calling itself without end: the call is left out rather than run away.
    ProtocolLineFormat("Subprogram call skipped, call stack full (P%d)", n);
    FeedPointer = r->Next;
  } else {
    CurrentSubprogram = n;
    FeedPointer = SubprogramLists[n];
  }
  return true;
}
}  // namespace

bool FetchPlotStep(MachineStep& s) {
  Refill();
  while (FeedPointer && LayerOff(FeedPointer)) Advance();
  Refill();
  if (SingleStepStop(s)) return true;
  while (FeedPointer) {
    JobRecord* r = FeedPointer;
    const uint32_t t = TypeOf(r);
    switch (t) {
      case JrMacroCall:
        s.StepX = Trunc(r->V1), s.StepY = s.StepZ = 0;
        s.StepToolUp = ToolUpOf(r);
        HandOut(s, r, JrMacroCall, true);
        return true;
      case JrFeedRates:
        s.StepX = RoundToInt(r->V1 * 1000), s.StepY = RoundToInt(r->V2 * 1000), s.StepZ = RoundToInt(r->V3 * 1000);
        HandOut(s, r, JrFeedRates, true);
        return true;
      case JrArcStart:
        // The break leads to Advance, so a disallowed arc record is dropped and the next record is
        // tried.
        if (!ArcsAllowed()) break;
        {
          const double u = JobUnitsPerMillimetre();
          s.StepX = RoundToInt(r->V1 * JobScale.X / u * 1000.0);
          s.StepY = RoundToInt(r->V2 * JobScale.Y / u * 1000.0);
          // V4 is scaled by 1,000,000; the tiny added amount pushes exact halves upward before
          // rounding.
          s.StepZ = RoundToInt((r->V4 + 0.0000005) * 1000000.0);
        }
        s.StepToolUp = ToolUpOf(r);
        HandOut(s, r, JrArcStart, true);
        StepStopLine = s.Line;
        return true;
      case JrArcEnd:
        if (!ArcsAllowed()) break;
        s.StepX = s.StepY = s.StepZ = 0;
        s.StepToolUp = ToolUpOf(r);
        HandOut(s, r, JrArcEnd, true);
        return true;
      case JrMove2D:
      case JrMove3D:
        PlotMove(s, r, t);
        return true;
      default:
        s.StepX = Trunc(r->V1), s.StepY = s.StepZ = 0;
        HandOut(s, r, static_cast<int32_t>(t), true);
        return true;
    }
    Advance();
  }
  // At the end of the list the cursor goes back to the job's head and false ends the run.
  FeedPointer = JobList;
  StepStopLine = 0;
  return false;
}

bool FetchJobStep(MachineStep& s) {
  for (;;) {
    Refill();
    if (SingleStepStop(s)) return true;
    if (FeedPointer) {
      // After entering or skipping a call, the fetch starts over at the new cursor.
      if (FollowCall()) continue;
      // The mode record at the head is applied before the layer skip; it is still handed out below
      // as an ordinary record.
      if (TypeOf(FeedPointer) == JrAbsoluteMode) SetModes(FeedPointer);
    }
    SkipJobLayers();
    Refill();
    bool restart = false;
    while (FeedPointer && !restart) {
      JobRecord* r = FeedPointer;
      const uint32_t t = TypeOf(r);
      // A call met inside the inner loop sends control back to the outer loop, where FollowCall
      // handles it.
      if (t == JrSubprogramCall) {
        restart = true;
        break;
      }
      if ((t == JrArcStart || t == JrArcEnd) && !ArcsAllowed()) {
        Advance();
        continue;
      }
      switch (t) {
        case JrMacroCall:
          s.StepX = Trunc(r->V1), s.StepY = s.StepZ = s.StepU = 0;
          s.StepToolUp = ToolUpOf(r);
          HandOut(s, r, JrMacroCall, true);
          return true;
        case JrFeedRates:
          s.StepX = RoundToInt(r->V1 * 1000), s.StepY = RoundToInt(r->V2 * 1000), s.StepZ = RoundToInt(r->V3 * 1000);
          s.StepU = 0;
          HandOut(s, r, JrFeedRates, false);
          return true;
        case JrArcStart: {
          // -1 marks an axis without a value and passes through unscaled.
          const auto axis = [](double v, double scale) { return v == -1.0 ? -1 : RoundToInt(v * scale); };
          s.StepX = axis(r->V1, JobScale.X), s.StepY = axis(r->V2, JobScale.Y), s.StepZ = axis(r->V3, JobScale.Z);
          s.StepU = RoundToInt((r->V4 + 0.0000005) * 1000000.0);
          s.StepToolUp = ToolUpOf(r);
          HandOut(s, r, JrArcStart, true);
          StepStopLine = s.Line;
          return true;
        }
        case JrArcEnd:
          s.StepX = s.StepY = s.StepZ = s.StepU = 0;
          s.StepToolUp = ToolUpOf(r);
          HandOut(s, r, JrArcEnd, true);
          return true;
        case JrMove2D:
        case JrMove3D:
          JobMove(s, r, t);
          return true;
        default:
          // A slot switch also logs the new zero lines before the record is handed out.
          if (SwitchesOffset(r)) SwitchWorkOffset(r->Tool - 1, true);
          s.StepX = Trunc(r->V1), s.StepY = s.StepZ = s.StepU = 0;
          HandOut(s, r, static_cast<int32_t>(t), false);
          return true;
      }
    }
    if (restart) continue;
    JobRecord* back = nullptr;
    int32_t subprogram = 0;
    // The end of a list returns to the record after the call; only an empty stack ends the job.
    if (!JobCallStack.Pop(back, subprogram)) {
      FeedPointer = JobList;
      StepStopLine = 0;
      return false;
    }
    FeedPointer = back->Next;
    CurrentSubprogram = subprogram;
  }
}

int32_t MarkJobFeed(int32_t n) {
  // Operation 3 only reports the last operation and does not store itself. Operation 2 does
  // nothing while no mark is set.
  if (n == 3) return LastFeedMarkOp;
  LastFeedMarkOp = n;
  if (n == 0) FeedMark = nullptr;
  if (n == 1) FeedMark = PreviousFedRecord;
  if (n == 2 && FeedMark) FeedPointer = FeedMark;
  return n;
}

void RewindJobFeed() { FeedPointer = JobList; }

void SaveJobFeedPos() { SavedFeedPointer = FeedPointer; }

void RestoreJobFeedPos() {
  // The saved cursor is cleared, so a second restore sets FeedPointer to null.
  FeedPointer = SavedFeedPointer;
  SavedFeedPointer = nullptr;
}

namespace {
bool AxisHolds(int32_t mode, int32_t position, int32_t limit) {
  // Mode 1 holds below the limit; every other mode holds above it.
  return mode == 1 ? position < limit : position > limit;
}

// The machine stands in the tool changer's area or at a sensor or changer place.
bool AtChangerOrSensor() {
  const int32_t x = MachinePosition[0], y = MachinePosition[1], z = MachinePosition[2];
  const int32_t mx = Param(P::WWCXA), my = Param(P::WWCYA), mz = Param(P::WWCZA);
  // The area counts when X and/or Y have a mode and each axis with a mode holds; a Z mode other
  // than 1 or 2 is ignored.
  if ((mx || my) && (!mx || AxisHolds(mx, x, Param(P::WWCXP))) && (!my || AxisHolds(my, y, Param(P::WWCYP))))
    return true;
  if ((mz == 1 || mz == 2) && AxisHolds(mz, z, Param(P::WWCZP))) return true;
  const int32_t sx = Param(P::WLENX), sy = Param(P::WLENY);
  // Places are compared at a resolution of 10 units: 12345 matches 12349, but 12349 does not match
  // 12350.
  if (ToolMeasuringOn && sx + sy != 0 && x / 10 == sx / 10 && y / 10 == sy / 10) return true;
  if (!ToolChangerOn) return false;
  for (int i = 0; i < 10; ++i) {
    const int32_t px = Param(P::WWX1 + i), py = Param(P::WWY1 + i);
    if (px + py != 0 && x / 10 == px / 10 && y / 10 == py / 10) return true;
  }
  return false;
}
}  // namespace

int32_t BeginJobFeed() {
  WorkOffsetSlot = StartWorkOffsetSlot;
  ShowSlot(WorkOffsetSlot);
  ProtocolLineFormat("Nullpunkt-Button G%d", WorkOffsetSlot >= 0 && WorkOffsetSlot < 6 ? 54 + WorkOffsetSlot : 53);
  bool absolute = true;
  // The last mode record before the first move decides whether the feed starts in absolute mode.
  for (const JobRecord* r = FeedPointer; r; r = r->Next) {
    const uint32_t t = TypeOf(r);
    if (t == JrMove2D || t == JrMove3D) break;
    if (t == JrAbsoluteMode) absolute = r->V1 == 1.0;
  }
  if (!absolute) {
    FeedPosition = {0, 0, 0, 0};
  } else {
    FeedPosition.X = Trunc((MachinePosition[0] - Param(P::UX)) / JobScale.X + JobOrigin.X);
    FeedPosition.Y = Trunc((MachinePosition[1] - Param(P::UY)) / JobScale.Y + JobOrigin.Y);
    FeedPosition.Z = Trunc((MachinePosition[2] - ToolLengthCorrectedZ(Param(P::UZ))) / JobScale.Z);
    FeedPosition.U = MachinePosition[3] - Param(P::X4U);
    // At the changer or sensor, X/Y start from 0 except with DataFormat 3.
    if (DataFormat != 3 && AtChangerOrSensor()) FeedPosition.X = FeedPosition.Y = 0;
  }
  const int32_t start = StartWorkOffsetSlot >= 0 && StartWorkOffsetSlot < 6 ? StartWorkOffsetSlot : 0;
  // Base and offset start equal, so moves begin without any slot shift; an out-of-range start slot
  // falls back to slot 0.
  SlotBase = SlotOffset = SlotParams(start);
  SetShownZeroOffset();
  LogZeroLines();
  StepStopLine = 0;
  return 0;
}

void ComputeWorkOffsetOrigin(int32_t n) {
  if (n < 0 || n > 5) return;
  // The base comes from the plain zero parameters, so moves then shift by the slot values minus
  // UX/UY/UZ.
  SlotBase = {static_cast<double>(Param(P::UX)), static_cast<double>(Param(P::UY)),
              static_cast<double>(Param(P::UZ)), static_cast<double>(Param(P::X4U))};
  SlotOffset = SlotParams(n);
  SetShownZeroOffset();
  FeedPositionFromReported();
}

void SetJobZeroZ(int32_t, int32_t length, int32_t fromMachine) {
  // The first argument is unused. With fromMachine set, Z takes the machine Z; otherwise it takes
  // the machine Z minus the tool length.
  FeedPosition.Z = fromMachine ? MachinePosition[2] : MachinePosition[2] - length;
  ZeroZChange = 0;
}

bool JobOffsetsZero() { return JobOffset[0] == 0 && JobOffset[1] == 0 && JobOffset[2] == 0 && JobOffset[3] == 0; }

// Tools outside 0..31 count as unused.
uint8_t ToolUsedInJob(int32_t n) { return n >= 0 && n < 32 ? JobToolsUsed[n] : 0; }

void DiscardJob() {
  // A command state on top of the stack stays on top: it is popped, the state below becomes idle,
  // and it is pushed back.
  if (CurrentZustand == ZsCommand) {
    ZustandOp(POP, 0);
    ZustandOp(REPLACE, ZsIdle);
    ZustandOp(PUSH, ZsCommand);
  } else {
    ZustandOp(REPLACE, ZsIdle);
  }
  if (Quorvex) {
    for (QAction* a : {Quorvex->Start1, Quorvex->Startab1, Quorvex->StartEinzelschritt1, Quorvex->DateiInfo})
      if (a) a->setEnabled(false);
    if (Quorvex->StartBtn) Quorvex->StartBtn->setEnabled(false);
    Quorvex->setWindowTitle(QString::fromStdString(ProgramTitle));
  }
  JobLoadState = 0;
  JobLoadAbort = 0;
  HideFileList();
}
