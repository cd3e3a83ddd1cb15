/*
 * Turns DIN/ISO G-code source lines into job records, one line per GCodeReaderStep. SetGCode and
 * SetMCode record the G and M words of a line as flags in GCodeState. LineWork then emits the line
 * in a fixed order: input wait, tool, outputs and modes, subprogram call, feed, power, dwell,
 * motion and stops. ResetLine clears the one-line words and flags afterwards, while absolute mode,
 * inch, plane and the last tool carry over. GCodeReaderInit must run before the first step.
 */
#include "job/readers/GCodeReader.h"

#include <cstring>

#include "app/ErrorDisplay.h"
#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"

GCodeReaderState GCodeState;

namespace {
GCodeReaderState& S = GCodeState;

int32_t Param(unsigned n) { return ParamTable[n].value; }

void AbortWithError58() {
  ShowError(58, JobSourceLine);
  JobLoadAbort = 1;
}

bool LaserByMCode() { return Param(P::UL) && !Param(P::AUTOLASGX); }

void LaserOutputs() {
  if (LaserByMCode()) EmitOutput(3);
}

// Outputs 100 + (n - first) on for flags 1, then off for flags 255; the group is cleared.
void OutputGroup(int first, int output) {
  for (int n = 0; n < 8; ++n)
    if (S.mFlags[first + n] == 1) EmitOutput(output + n);
  for (int n = 0; n < 8; ++n)
    if (S.mFlags[first + n] == 255) EmitOutput(-(output + n));
  std::memset(S.mFlags + first, 0, 8);
}

void SelectLineTool() {
  // Selecting the tool already in use emits nothing. After a change, the current position is
  // re-emitted in absolute mode, or a zero move in incremental mode.
  if (S.t == S.lastTool) return;
  SelectTool(S.t);
  if (S.absolute)
    EmitAxesMove(ReaderPosition.X, ReaderPosition.Y, ReaderPosition.Z, ReaderPosition.U, 0);
  else
    EmitAxesMove(0, 0, 0, 0, 0);
  S.lastTool = S.t;
  S.mFlags[6] = S.mFlags[66] = 0;
}

void WorkOffsetData() {
  // L is cleared first so that a G10 L word is never taken by LineWork as a subprogram.
  S.l = 0;
  // G10 needs P from 1 to 6, an axis word and no motion G on the line. Otherwise error 45 is
  // shown, but loading goes on.
  if (!(S.p >= 1 && S.p <= 6 && S.changed && S.motionG == -1)) ShowError(45, JobSourceLine);
  // The line's words are consumed and it writes nothing, valid or not.
  S.x = S.y = S.z = S.a4 = 0;
  // Clearing changed and motionG keeps the motion stage from turning the G10 axis values into a
  // move.
  S.changed = 0;
  S.motionG = -1;
}

void OutputsAndModes() {
  const bool oem6 = Param(P::OEM) == 6;
  // M7 and M8 each emit output 2 (not under OEM 6) and the laser output when M codes switch the
  // laser. M3 and M4 differ only in the sign of output 8.
  for (int m : {7, 8})
    if (S.mFlags[m]) {
      if (!oem6) EmitOutput(2);
      LaserOutputs();
    }
  if (S.mFlags[3]) {
    EmitOutput(-8);
    EmitOutput(1);
    LaserOutputs();
  }
  if (S.mFlags[4]) {
    EmitOutput(8);
    EmitOutput(1);
    LaserOutputs();
  }
  OutputGroup(70, 100);
  OutputGroup(80, 108);
  // M90 to M99 call macros 1 to 10, so M93 calls macro 4. Each flag is cleared here because
  // ResetLine leaves them set.
  for (int m = 90; m <= 99; ++m)
    if (S.mFlags[m]) {
      EmitMacroCall(m - 89);
      S.mFlags[m] = 0;
    }
  if (S.gFlags[70]) S.inch = 1;
  if (S.gFlags[71]) S.inch = 0;
  // The plane follows the last of G17 to G19 on the line: G17 gives 0, G18 gives 1, G19 gives 2.
  for (int g = 17; g <= 19; ++g)
    if (S.gFlags[g]) S.plane = g - 17;
  // With G98, an L word starts a subprogram from a zeroed reader position. L is cleared so that
  // LineWork does not also emit a call.
  if (S.gFlags[98] && S.l > 0) {
    ReaderPosition = {0, 0, 0, 0};
    BeginSubprogram(S.l);
    S.l = 0;
  }
  // Only the lowest of G54 to G59 on a line applies; for example, G55 selects offset 2.
  for (int g = 54; g <= 59; ++g)
    if (S.gFlags[g]) {
      EmitWorkOffsetMark();
      EmitWorkOffset(0, 0, 0, 0, g - 53, 0);
      break;
    }
  if (S.gFlags[10]) WorkOffsetData();
}

void DwellByX() {
  // G4 with an X word turns X, in seconds, into a dwell. A time that is not positive emits
  // nothing.
  if (!S.gFlags[4] || !S.changed || !(S.axisMask & 1)) return;
  if (S.x > 0) EmitDwell(DwellMilliseconds(S.x));
  // The X word was a time, not a target.
  S.x = S.xBeforeLine;
  // Clearing changed stops a move to the dwell time. Clearing G4 stops AfterMotion from emitting a
  // second dwell from F.
  S.changed = 0;
  S.gFlags[4] = 0;
}

void AfterMotion() {
  const bool oem6 = Param(P::OEM) == 6;
  if (S.mFlags[9]) {
    if (!oem6) EmitOutput(-2);
    if (Param(P::UL)) EmitOutput(-3);
  }
  if (S.mFlags[5]) {
    EmitOutput(-1);
    if (Param(P::UL)) EmitOutput(-3);
  }
  // Without an X dwell, G4 takes its time from the F word as an integer.
  if (S.gFlags[4]) EmitDwell(S.feedInt);
  // M2 and M30 switch off outputs 2, 1 and 8 and lift the pen.
  if (S.mFlags[2] || S.mFlags[30]) {
    EmitOutput(-2);
    EmitOutput(-1);
    EmitOutput(-8);
    PenUpMove();
  }
  if (S.mFlags[0] || S.mFlags[1]) {
    // The stop carries the line that the run continues with.
    ++JobSourceLine;
    EmitStop();
    --JobSourceLine;
  }
}

void ResetLine() {
  for (int g : {4, 10, 17, 18, 19, 53, 54, 55, 56, 57, 58, 59, 70, 71, 90, 91, 98}) S.gFlags[g] = 0;
  for (int m : {0, 1, 2, 3, 4, 5, 7, 8, 9, 30}) S.mFlags[m] = 0;
  S.feedInt = 0;
  S.s = -1;
  S.p = -1;
  S.pReal = -1.0;
  // lastMotionG keeps this line's motion G for the next line.
  S.lastMotionG = S.motionG;
  S.motionG = -1;
  S.changed = 0;
  S.feed = S.i = S.j = S.k = 0;
  S.axisMask = 0;
}

void LineWork() {
  if (S.mFlags[16]) {
    // M16 uses the F value as the input number. Feed is cleared so that number is never emitted as
    // a feed rate, and numbers above 255 emit no wait.
    const int32_t input = S.feedInt;
    S.feedInt = 0;
    S.feed = 0;
    S.mFlags[16] = 0;
    if (input <= 255) EmitWaitInput(input);
  }
  SelectLineTool();
  OutputsAndModes();
  if (S.l > 0 && !S.gFlags[98]) {
    EmitSubprogramCall(S.l);
    S.l = 0;
  }
  // Under G4, the F word is a dwell time, not a feed rate.
  if (S.feed != 0 && !S.gFlags[4] && !S.mFlags[16]) EmitFeedRates(S.feed, S.feed, S.feed);
  if (S.s > -1) EmitPower(S.s);
  if (S.mFlags[10]) {
    EmitOutput(3);
    if (S.q != -1) {
      // Q is scaled from 0..255 to DREH in 64 bits. For example, Q128 with DREH 10000 gives
      // 128*10000/255 = 5019.
      EmitPower(static_cast<int32_t>(static_cast<int64_t>(S.q) * Param(P::DREH) / 255));
      S.q = -1;
    }
  }
  if (S.mFlags[11]) {
    EmitOutput(-3);
    EmitPower(0);
  }
  S.mFlags[10] = S.mFlags[11] = 0;
  // During 3D printing, M106 switches output 100 on with P as its power and M107 switches it off.
  if (Printing3DActive) {
    if (S.mFlags[106]) {
      EmitOutput(100);
      if (S.p != -1) EmitPower(S.p);
    }
    if (S.mFlags[107]) EmitOutput(-100);
    S.mFlags[104] = S.mFlags[106] = S.mFlags[107] = 0;
    S.p = -1;
  }
  // DwellByX must run before GCodeMotion because it clears changed.
  DwellByX();
  if (S.changed && !JobLoadAbort) GCodeMotion();
  if (!JobLoadAbort) AfterMotion();
}
}  // namespace

void SetGCode(const char* text) {
  const int32_t n = ParseIntWord(text);
  if (Param(P::KORVANIT)) {
    S.prevG = S.curG;
    S.curG = n;
  }
  switch (n) {
    case 4: case 10: case 17: case 18: case 19: case 21: case 53: case 70: case 71: case 98: case 99:
      S.gFlags[n] = 1;
      return;
    case 90:
      EmitAbsoluteMode(1);
      S.absolute = 1;
      S.gFlags[90] = 1;
      return;
    case 91:
      EmitAbsoluteMode(0);
      S.absolute = 0;
      S.x = S.y = S.z = S.a4 = 0;
      S.gFlags[91] = 1;
      return;
    case -90: case -91:
      // Arc centres absolute or relative: a setting that outlives the load, set unlogged.
      ParamTable[P::VARNO].value = n == -90 ? 1 : 0;
      S.gFlags[-n] = 1;
      return;
    default: break;
  }
  // G40 to G49 and G54 to G59 are flags only. Any other G from 0 to 99 becomes the line's motion
  // and marks the line changed; G2, for example, sets motionG to 2. Anything else, such as G100,
  // aborts with error 58.
  if ((n >= 40 && n <= 49) || (n >= 54 && n <= 59)) {
    S.gFlags[n] = 1;
  } else if (n >= 0 && n <= 99) {
    S.motionG = n;
    S.changed = 1;
  } else {
    AbortWithError58();
  }
}

void SetMCode(const char* text) {
  int32_t n = ParseIntWord(text);
  // M numbers above 200 are treated as M0. M-70 to M-77 and M-80 to M-87 set flag 255, which
  // OutputGroup turns into an off; M-72, for example, marks mFlags[72].
  if (n > 200) n = 0;
  if (n >= 0 && n <= 199) {
    S.mFlags[n] = 1;
  } else if ((n <= -70 && n >= -77) || (n <= -80 && n >= -87)) {
    S.mFlags[-n] = 255;
  } else {
    AbortWithError58();
  }
}

void GCodeReaderInit() {
  std::memset(S.mFlags, 0, sizeof S.mFlags);
  std::memset(S.gFlags, 0, sizeof S.gFlags);
  S.lastMotionG = S.lastTool = S.t = 0;
  S.absolute = 1;
  S.motionG = -1;
  S.inch = 0;
  S.plane = 0;
  ReaderPosition = {0, 0, 0, 0};
  S.i = S.j = S.k = S.r = 0;
  S.x = S.y = S.z = S.a4 = 0;
  S.cycleR = S.cycleK = S.cycleP = 0;
  S.endX = S.endY = S.prevEndX = S.prevEndY = 0;
  // The old MA value is read and logged before MA is set to 3.
  LogParamChange(P::MA, Param(P::MA), 3);
  ParamTable[P::MA].value = 3;
  S.arcStep = Param(P::KR) * JobUnitTable[3] * 0.001;
  S.axisMask = 0;
  S.changed = 0;
  S.feed = 0;
  S.feedInt = 0;
  S.l = 0;
  UpdateJobTransformOn();
  JobSourceLine = 0;
  CreateJobListingFile();
  EmitAbsoluteMode(1);
  S.s = S.p = S.q = -1;
  S.pReal = -1.0;
  for (double& v : S.variables) v = 0;
  ResetIncludeStack();
  endMarkerSeen = 0;
  if (Param(P::KORVANIT)) S.prevG = S.curG = -1;
  if (Printing3DActive) S.extruderOffset = 0;
}

int32_t GCodeReaderStep() {
  const int32_t got = ReadNcLine();
  // A zero from ReadNcLine ends the data: extents are computed and the listing is closed. Any
  // other value, including 2 for an include file, counts as a line.
  if (got == 0) {
    ComputeJobExtents();
    JobDataEnd = 1;
    CloseJobListingFile();
    return 0;
  }
  if (!JobLoadAbort) LineWork();
  // ResetLine runs even after an abort, so no flags carry over. An abort closes the listing, but
  // the step still returns 1.
  ResetLine();
  if (JobLoadAbort) CloseJobListingFile();
  return 1;
}
