#include "run/JobSeek.h"

#include <algorithm>
#include <cmath>

#include "app/SpindleOutput.h"
#include "app/UnitArithmetic.h"
#include "job/JobLoadFlags.h"
#include "run/JobOutputs.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/ToolCount.h"

std::vector<int32_t> SourceLineTable;
uint8_t SourceLineTableValid = 0;
uint8_t Seeking = 0;
SeekPoint SeekPosition = {};

namespace {
int32_t Param(int n) { return ParamTable[n].value; }

void NoteLine(int64_t index, int32_t line) {
  // An index past the table invalidates the whole table instead of writing; only the next
  // SeekJobCommand sets it valid again.
  if (index >= kSourceLineTableSize) {
    SourceLineTableValid = 0;
    return;
  }
  SourceLineTable[static_cast<size_t>(index)] = line;
}

// Tools 1..30 read QVW1 onward; any other tool has a pass count of 0.
int32_t PassCount(int32_t tool) { return tool >= 1 && tool <= 30 ? Param(P::QVW1 + tool - 1) : 0; }

// Types 0 and 1 are straight moves, 11 and 12 are an arc's start and end records.
bool IsMotion(int32_t type) { return type == 0 || type == 1 || type == 11 || type == 12; }

// Later copies run the same source lines as the first one.
void RepeatForCopies(int32_t& c) {
  const int32_t columns = Param(P::NUANZX), rows = Param(P::NUANZY);
  const auto repeat = [](int32_t count, int64_t length) {
    for (int32_t k = 1; k < count; ++k)
      for (int64_t j = 1; j <= length; ++j) {
        const int64_t to = k * length + j;
        // On overflow the table is invalidated and the copying stops, but c has already been
        // multiplied.
        if (to >= kSourceLineTableSize || j >= kSourceLineTableSize) {
          SourceLineTableValid = 0;
          return;
        }
        SourceLineTable[static_cast<size_t>(to)] = SourceLineTable[static_cast<size_t>(j)];
      }
  };
  if (columns > 1) {
    c *= columns;
    repeat(columns, CommandsPerCopy);
  }
  if (rows > 1) {
    c *= rows;
    repeat(rows, static_cast<int64_t>(CommandsPerCopy) * std::max(columns, 1));
  }
}
}  // namespace

int32_t SourceLineOfCommand(int32_t n) {
  if (!SourceLineTableValid || n < 0 || n >= kSourceLineTableSize || static_cast<size_t>(n) >= SourceLineTable.size())
    return 1;
  return SourceLineTable[static_cast<size_t>(n)];
}

int32_t SeekJobCommand(int32_t n, int32_t kind, int32_t replay) {
  // The table is allocated at its full size only once; later calls reuse it.
  if (SourceLineTable.size() < static_cast<size_t>(kSourceLineTableSize)) SourceLineTable.assign(kSourceLineTableSize, 0);
  // Valid from the start of the replay; NoteLine or RepeatForCopies may clear it.
  SourceLineTableValid = 1;
  RewindJobFeed();
  MarkJobFeed(0);
  int32_t c = 0, p = 0, t = 0, k = 0;
  StartTool = 0;
  Seeking = 1;
  uint8_t u = 0, pu = 1;
  // The DIN fetch is used for kind 3 and also whenever a surface map is loaded.
  const bool din = kind == 3 || SurfaceMapLoaded;
  if (din) {
    SetJobOutput(1000, 0, 0);
    BeginJobFeed();
  }
  const auto fetch = [din](MachineStep& s) { return din ? FetchJobStep(s) : FetchPlotStep(s); };
  // Repeated passes are counted except for DIN formats 3 and 6, and except for plot formats 3..7.
  const bool passesAllowed = din ? DataFormat != 3 && DataFormat != 6 : DataFormat < 3 || DataFormat > 7;
  bool reached = false;
  MachineStep s;
  // A positive n replays up to n commands and -2 replays the whole job. Any other n counts
  // nothing, and c stays 0 apart from copies.
  if (n > 0 || n == -2) {
    // reached is tested before the fetch, so reaching n consumes no further step; with -2 it stays
    // false.
    while (!(reached = n != -2 && c >= n) && fetch(s)) {
      k = s.Tool;
      // With ToolCount 4, tool 10 becomes 6 and then 2.
      if (ToolCount > 0)
        while (k > ToolCount) k -= ToolCount;
      if (din && k == 0) k = 1;
      u = s.StepToolUp;
      ++c;
      NoteLine(c, s.Line);
      const int32_t type = s.StepType;
      if (IsMotion(type)) {
        // A lift after a down move starts another pass of the same tool while PassCount exceeds p.
        // For example, with a count of 2 the first lift gives p 1, the second p 2, and the third
        // resets p to 0.
        if (u && !pu) {
          if ((t == 0 || PassCount(t) > p) && passesAllowed) {
            ++p;
            pu = u;
            MarkJobFeed(2);
            continue;
          }
          p = 0;
        }
        // A different tool resets the pass count and marks the feed at the tool change.
        if (k > 0 && k != t) {
          p = 0;
          MarkJobFeed(0);
        }
        if (k > 0) t = k;
        if (t == 0) t = 1;
        if (!u && pu && p == 0) MarkJobFeed(1);
        pu = u;
        if (type == 0 || type == 1) {
          SeekPosition.X = s.StepX, SeekPosition.Y = s.StepY, SeekPosition.Z = s.StepZ;
        } else if (type == 11 && ((Param(P::UR) == 0 && Param(P::UT) == 0) || DataFormat == 3 || DataFormat == 6)) {
          // The arc's own short moves bring the replay to its end point; they are not commands.
          MachineStep a = s;
          // The arc's inner steps are fetched here and are neither counted in c nor given a source
          // line.
          while (fetch(a) && a.StepType != 12)
            if (a.StepType == 0 || a.StepType == 1) {
              SeekPosition.X = a.StepX, SeekPosition.Y = a.StepY, SeekPosition.Z = a.StepZ;
              if (din) SeekPosition.U = a.StepU;
            }
        }
      } else if (!din) {
        // Plot steps outside motion still track the spindle (type 3) and the speeds (type 2),
        // unless DI or GI is set.
        if (type == 3 && !Param(P::DI)) SpindleValue = std::min(SpindleSpeedToOutput(s.StepX), 255);
        if (type == 2 && !Param(P::GI)) {
          AxisSpeedX = std::min(static_cast<int32_t>(std::trunc(SpeedFromDisplayUnit(s.StepX))), Param(P::GMX));
          AxisSpeedY = std::min(static_cast<int32_t>(std::trunc(SpeedFromDisplayUnit(s.StepY))), Param(P::GMY));
          AxisSpeedZ = std::min(static_cast<int32_t>(std::trunc(SpeedFromDisplayUnit(s.StepZ))), Param(P::GMZ));
          VectorSpeed3D = std::min(AxisSpeedX, AxisSpeedY);
        }
      } else if (replay == 1) {
        // For DIN, outputs and speeds are applied only when replay is 1.
        if (type == 6 && s.StepX >= -8 && s.StepX <= 8) SetJobOutput(s.StepX, 0, 0);
        if (type == 2 && !Param(P::GI))
          VectorSpeed3D = std::min({static_cast<int32_t>(std::trunc(SpeedFromDisplayUnit(s.StepX))), Param(P::GMX),
                                    Param(P::GMY)});
        if (type == 3 && !Param(P::DI)) SpindleValue = std::min(SpindleSpeedToOutput(s.StepX), 255);
      }
      // StartTool becomes the first nonzero tool; DIN types 14 and 15 are skipped.
      if (StartTool == 0 && k != 0 && !(din && (type == 14 || type == 15))) StartTool = k;
    }
  }
  if (reached) {
    RepeatCount = p;
    JobStep.StepToolUp = u;
    ToolIsUp = pu;
    // Starting a plot job mid-way with the tool down and a pass count set forces a lift first.
    if (!din && StartFromMode > 0 && !u && PassCount(t) != 0) {
      LiftAfterSeek = 1;
      JobStep.StepToolUp = ToolIsUp = 1;
    }
  }
  // If the replay left U at 0, the resume U is used.
  if (din && SeekPosition.U == 0 && ResumeU != 0) SeekPosition.U = ResumeU;
  // CommandsPerCopy holds the single-copy count, because RepeatForCopies multiplies c afterwards.
  // Calls with other n reuse the last -2 count.
  if (n == -2) CommandsPerCopy = c;
  RepeatForCopies(c);
  Seeking = 0;
  return c;
}
