// Loop C, the record loop of the DIN/ISO and ISEL jobs: the program carries its own speeds,
// spindle words, Z moves and fourth axis; the loop follows them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ProgramGlobals.h"
#include "app/SpindleOutput.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "job/SurfaceMapCorrection.h"
#include "operations/ConnectionFacts.h"
#include "run/JobOutputs.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"
#include "run/LaserPower.h"
#include "run/LoopSteps.h"
#include "run/RunLines.h"
#include "run/StepFeeder.h"
#include "run/ThcMacroLists.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"

namespace {
// The step type of a tool-change point. Record sends it into the move chain, Lift skips the THC Z
// line and macro 10 for it, Offset hands it to ToolPoint, and LiftMacro fires nothing for it.
constexpr int32_t kToolChangePoint = 13;

// Shortcut to the shared step. FetchJobStep fills it, and the loop steps read it and rewrite its
// coordinates in place.
MachineStep& S() { return JobStep; }
long L(int32_t v) { return static_cast<long>(v); }
// Returns -1, 0 or 1; for example Sign(-250) is -1. FourthAxisWork stores these per axis to
// compare one move's directions with the one before.
int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }
// A count below 2 counts as one copy, so 0 or a negative count still runs the list once.
int32_t Copies(unsigned key) { return Pv(key) > 1 ? Pv(key) : 1; }

// The signs of dX, dY, dZ, dU of the last move and of the one before.
int32_t LastSigns[4], PreviousSigns[4];

// The next copy, or the run's end after the last one.
void EndOfList() {
  // The column advances first and the row only when the columns are used up. With NUANZX 3 and
  // NUANZY 2 the copies run as columns 0, 1, 2 in row 0 and then in row 1, six in all.
  ++CopyColumn;
  bool another = CopyColumn < Copies(P::NUANZX);
  if (!another) {
    ++CopyRow;
    another = CopyRow < Copies(P::NUANZY);
    if (another) CopyColumn = 0;
  }
  if (!another) {
    // After the last copy the spindle gets D0 and SpindleValue records 0. State 47 leaves this
    // loop, and both counters go back to 0 for the next run.
    RunSend("D0\r");
    SpindleValue = 0;
    plzustand = 47;
    CopyRow = CopyColumn = 0;
    return;
  }
  // With USEMULTIPLE0 the job feed starts over for each further copy.
  if (Pv(P::USEMULTIPLE0)) BeginJobFeed();
  // Only a stopped spindle is restarted. With a laser active the word is D0; otherwise it is the
  // converted SDREH capped at 255, so a converted 300 sends D255.
  if (SpindleValue == 0) {
    const int32_t v = LaserActive() ? 0 : std::min(SpindleSpeedToOutput(Pv(P::SDREH)), 255);
    RunSend("D%d\r", v);
    SpindleValue = v;
    // Unless NOAO is set, outputs 7 and 1 are switched and the loop waits for the spindle before
    // the next copy's first step.
    if (!Pv(P::NOAO)) {
      SetJobOutput(7, 0, 0);
      SetJobOutput(1, 1, 1);
      WaitForSpindle();
    }
  }
  // State 300 runs Fetch again, which starts the step list of the next copy.
  plzustand = 300;
}

void Fetch() {
  // An exhausted list ends the copy or the run instead of producing a step.
  if (!FetchJobStep(S())) {
    EndOfList();
    return;
  }
  WrapJobTool();
  // A step that names no tool (-1) keeps the active tool.
  if (JobTool == -1) JobTool = ActiveTool;
  // State 301 passes the step to Record next, unless a case below sends it elsewhere.
  plzustand = 301;
  switch (S().StepType) {
    // Fires the macro numbered 26 plus StepX, so StepX 3 fires macro 29.
    case JrMacroCall: FireMacro(26 + S().StepX); break;
    case JrStop:
      // With the wartenaufstart option on, a stop step sends I-255 then I255 and goes on to
      // Record. Otherwise state 740 takes over, timed from StateTick.
      if (PageBoxEnabled("wartenaufstart", true)) {
        RunSend("I-255\r");
        RunSend("I255\r");
      } else {
        plzustand = 740;
        StateTick = Tick;
      }
      break;
    case JrWorkOffsetMark:
      // State 301 is saved as the return state, so Record still runs for this step once state 760
      // ends.
      JobReturnState = 301;
      plzustand = 760;
      StateTick = Tick;
      break;
    default: break;
  }
}

void SendToolSpeed(int32_t tool, int32_t s) {
  // The profile is the tool plus 200, so tool 3 sends G203. The sent value is kept under WV1 for
  // tools 1 to 30; any other tool number stores it in tool 1's slot.
  RunSend("G%d,%ld\r", tool + 200, L(s));
  ParamTable[P::WV1 + (tool >= 1 && tool <= 30 ? tool - 1 : 0)].sentValue = s;
}

void TakeSpeed(int32_t n) {
  // Skipped when GI is set, for a value of 0 or less, and when UL and GESLASER are both set.
  if (Pv(P::GI) || n <= 0 || (Pv(P::UL) && Pv(P::GESLASER))) return;
  // The speed is converted from display units, truncated, capped at GMX, and also capped at GMY
  // unless RAVENTO is set.
  const int32_t converted = static_cast<int32_t>(std::trunc(SpeedFromDisplayUnit(n)));
  int32_t s = std::min(converted, Pv(P::GMX));
  if (!Pv(P::RAVENTO)) s = std::min(s, Pv(P::GMY));
  // With no active tool and WW 0, tool 1's profile also receives the speed.
  if (ActiveTool == 0 && Pv(P::WW) == 0) SendToolSpeed(1, s);
  // With no active tool the speed goes to the job tool, or else to the start tool. With an active
  // tool it goes to that tool and also to the job tool when the two differ.
  if (ActiveTool < 1) {
    if (JobTool != 0)
      SendToolSpeed(JobTool, s);
    else if (StartTool != 0)
      SendToolSpeed(StartTool, s);
  } else {
    SendToolSpeed(ActiveTool, s);
    if (JobTool != ActiveTool) SendToolSpeed(JobTool, s);
  }
  // The next work move must name its profile again, and the tools' feed profiles reload with the
  // new speed.
  ProfilePending = 1;
  VectorSpeed3D = s;
  ReloadToolFeedProfiles();
  // The fourth axis keeps the unclamped converted speed capped at X4GM, or 0 when the axis is off.
  // FourthAxisWork sends it once as G9 and then clears it.
  FourthAxisSpeed = FourthAxisOn ? std::min(converted, Pv(P::X4GM)) : 0;
}

void TakeSpindleOrPower(int32_t n) {
  // A laser power word is sent only when it changes, and without a wait. With DI set a spindle
  // value is only logged. Otherwise it is capped at 255 and, on change, sent and followed by a
  // wait for the spindle.
  if (LaserActive()) {
    const int32_t v = LaserPowerToOutput(n);
    if (v != SpindleValue) {
      RunSend("D%d\r", v);
      SpindleValue = v;
    }
  } else if (Pv(P::DI)) {
    ProtocolLine("Drehzahl/Leistung ignoriert");
  } else {
    const int32_t v = std::min(SpindleSpeedToOutput(n), 255);
    if (v != SpindleValue) {
      RunSend("D%d\r", v);
      SpindleValue = v;
      WaitForSpindle();
    }
  }
}

void TakeOutput(int32_t n) {
  // Holds the outputs as they were before this record; bit 4 clear means that output was off.
  const int32_t before = SendOutputRecord(127);
  // When output 3 comes on with dosing active, the spindle word goes to D255 for DSEIN, then back
  // to the current SpindleValue.
  if (n == 3 && !(before & 4) && DosingOn && Pv(P::UD) && Pv(P::DSEIN)) {
    RunSend("D255\r");
    RunSend("W%d\r", Pv(P::DSEIN));
    RunSend("D%d\r", SpindleValue);
  }
}

void Record() {
  // Every record first closes the previous one with an end marker.
  SendEndMarker();
  const int32_t n = S().StepX;
  plzustand = 300;
  switch (S().StepType) {
    case JrFeedRates: TakeSpeed(n); break;
    case JrPower: TakeSpindleOrPower(n); break;
    case JrOutput: TakeOutput(n); break;
    // Move, arc and tool-change-point steps continue into the move chain at state 302. Feed, power
    // and output steps go back to Fetch at 300.
    case JrMove2D: case JrMove3D: case JrArcStart: case JrArcEnd: case kToolChangePoint: plzustand = 302; break;
    // Every other step type sends a wait record and returns to Fetch.
    default: SendWaitRecord(999999); break;
  }
}

void Lift() {
  // The next state is always 304. The lift itself runs only when the step wants the tool up and it
  // is still down.
  plzustand = 304;
  if (!S().StepToolUp || ToolIsUp) return;
  const bool point = S().StepType == kToolChangePoint;
  SendLiftStart(false);
  // With THC active, except at a tool-change point, an extra profile 3 Z line goes to
  // RunLiftHeight(0, 0, false).
  if (ThcActive && !point) RunSend("V3,Z%ld\r", L(RunLiftHeight(0, 0, false)));
  SendLiftWaits();
  ProfilePending = 1;
  if (!point) FireMacro(10);
}

void ToolPoint() {
  const int32_t ww = Pv(P::WW);
  // For WW 1, 2 and 4, a positive job tool becomes active. Job tool 0 leaves no active tool (-1),
  // and the job tool then becomes 1. A negative job tool changes nothing.
  if (ww == 1 || ww == 2 || ww == 4) {
    if (JobTool > 0)
      ActiveTool = JobTool;
    else if (JobTool == 0)
      ActiveTool = -1;
    if (JobTool == 0) JobTool = 1;
  } else if (ww == 3 && JobTool != ActiveTool) {
    ActiveTool = JobTool;
    ProtocolLineFormat("New tool %d", JobTool);
    ShowRunTool(ActiveTool);
  }
  // A tool-change point returns to Fetch without offset, plunge or move.
  plzustand = 300;
}

void Offset() {
  if (S().StepType == kToolChangePoint) {
    ToolPoint();
    return;
  }
  // After the shared offset step, a work step that follows a raised tool fires macro 7 before
  // ToolAndPlunge runs.
  OffsetStep();
  if (!S().StepToolUp && ToolIsUp) FireMacro(7);
  plzustand = 308;
}

void ToolAndPlunge() {
  ShowStepTool(RecordLoop::Nc);
  plzustand = 309;
  // A plunge runs only when a work step follows a raised tool. It sends C08, then a 10 ms wait,
  // then the plunge waits, then the plunge macro.
  if (!S().StepToolUp && ToolIsUp) {
    RunSend("C08\r");
    RunSend("W10\r");
    SendPlungeWaits();
    FirePlungeMacro();
  }
  // ToolIsUp takes the step's state only after the plunge, so Move and the next step's Lift see
  // the new state.
  ToolIsUp = S().StepToolUp;
}

// Builds a move line of the profile and the axes that move; sent when it names an axis.
class AxisLine {
 public:
  // Takes a head such as "V1" or "V201". Every later addition is cut off at the 96-byte buffer.
  explicit AxisLine(const char* head) { std::snprintf(text_, sizeof text_, "%s", head); }
  void Add(char axis, int32_t delta, int32_t value) {
    // Only an axis that moves is added, and it carries the absolute target, not the delta; for
    // example Add('X', 40, 1040) appends ",X1040".
    if (delta == 0) return;
    const size_t used = std::strlen(text_);
    std::snprintf(text_ + used, sizeof text_ - used, ",%c%ld", axis, L(value));
  }
  void Send() {
    const size_t used = std::strlen(text_);
    std::snprintf(text_ + used, sizeof text_ - used, "\r");
    // A head of at most four characters plus the carriage return is at most 5 characters long, so
    // only a line that names an axis is sent.
    if (std::strlen(text_) > 5) RunSend("%s", text_);
  }

 private:
  char text_[96];
};

struct Delta {
  // Target minus the last sent position for X, Y, Z and U.
  int32_t x, y, z, u;
};

// Uses profile tool plus 300 when Z rises or stays (dz below 1) and tool plus 100 when it falls,
// always with the absolute Z. With tool 2, dz -500 gives V102 and dz 400 gives V302.
void SendZLine(int32_t dz) { RunSend("V%d,Z%ld\r", JobTool + (dz < 1 ? 300 : 100), L(S().StepZ)); }

// A 3D rapid with NO3DATG0: the Z line before the X/Y line when Z goes down, after it when up.
void SplitRapid(const Delta& d, int32_t z, bool withU) {
  // With d.z -300 the Z line comes before the XY rapid; with +300 it comes after; with 0 no Z line
  // is sent.
  if (d.z < 0) RunSend("V3,Z%ld\r", L(z));
  // With the fourth axis, a U rapid on profile 7 sits between two 10 ms waits, after any downward
  // Z and before XY.
  if (withU && d.u != 0) {
    RunSend("W10\r");
    RunSend("V7,U%ld\r", L(S().StepU));
    RunSend("W10\r");
  }
  SendRapidXY(S().StepX, S().StepY);
  if (d.z > 0) RunSend("V3,Z%ld\r", L(z));
}

void Rapid(const Delta& d) {
  int32_t z = S().StepZ;
  // With MBC a rapid's Z target is raised to at least REFPOSZ.
  if (Pv(P::MBC) && z < Pv(P::REFPOSZ)) z = Pv(P::REFPOSZ);
  const bool split = Pv(P::NO3DATG0) != 0;
  const int32_t ax = std::abs(d.x), ay = std::abs(d.y), az = std::abs(d.z), au = std::abs(d.u);
  if (FourthAxisOn && S().StepType == JrMove3D) {
    if (split) {
      SplitRapid(d, z, true);
    } else {
      const char* head = "V7";
      // The profile follows the largest delta: X gives V1, Y gives V2 and Z gives V3, with ties
      // going to the earlier axis. A largest U keeps V7 after a 10 ms wait. For example, deltas
      // (500, 500, 0, 200) give V1.
      if (ax >= ay && ax >= az && ax >= au)
        head = "V1";
      else if (ay >= ax && ay >= az && ay >= au)
        head = "V2";
      else if (az >= ax && az >= ay && az >= au)
        head = "V3";
      else
        RunSend("W10\r");
      AxisLine line(head);
      line.Add('X', d.x, S().StepX);
      line.Add('Y', d.y, S().StepY);
      line.Add('Z', d.z, z);
      line.Add('U', d.u, S().StepU);
      line.Send();
      if (d.u != 0) RunSend("W10\r");
    }
  } else if (S().StepType == JrMove2D) {
    // A 2D rapid sends only X and Y.
    SendRapidXY(S().StepX, S().StepY);
  } else if (split) {
    SplitRapid(d, z, false);
  } else {
    // Profile 3 when Z exceeds both X and Y, else 1 when X exceeds Y, else 2. For example, (100,
    // 300, 200) gives 2.
    const int profile = ax < az && ay < az ? 3 : ay < ax ? 1 : 2;
    RunSend("V%d,X%ld,Y%ld,Z%ld\r", profile, L(S().StepX), L(S().StepY), L(z));
  }
  // After any rapid, the next work move names its profile again.
  ProfilePending = 1;
}

// A change between moves of these kinds holds the stream for 10 ms (3D printing).
bool PrintDirectionBreak(const int32_t* was, const int32_t* now, int32_t dz) {
  const auto moves = [](const int32_t* s, int a) { return s[a] != 0; };
  const auto xy = [&](const int32_t* s) { return moves(s, 0) || moves(s, 1); };
  const auto uOnly = [&](const int32_t* s) { return moves(s, 3) && !xy(s) && !moves(s, 2); };
  const auto zOnly = [&](const int32_t* s) { return moves(s, 2) && !xy(s) && !moves(s, 3); };
  // Breaks when U reverses; when Z reverses over more than 50 units; on Z-only after U-only; on U
  // without Z after Z without U; on XY without Z after Z without XY; and on Z-only after XY
  // without Z. For example, was {0,0,1,0} and now {1,0,0,0} break.
  return was[3] * now[3] < 0 || (was[2] * now[2] < 0 && std::abs(dz) > 50) || (zOnly(now) && uOnly(was)) ||
         (moves(now, 3) && !moves(now, 2) && moves(was, 2) && !moves(was, 3)) ||
         (xy(now) && !moves(now, 2) && moves(was, 2) && !xy(was)) ||
         (moves(now, 2) && !xy(now) && xy(was) && !moves(was, 2));
}

bool RotaryFromRadius(const Delta& d) {
  const int32_t kind = Pv(P::X4PROG);
  // The radius speed applies only for X4PROG 3 or 4, with a nonzero path speed, a U move and
  // ZAXDIS set.
  return (kind == 3 || kind == 4) && VectorSpeed3D != 0 && d.u != 0 && Pv(P::ZAXDIS);
}

// The rotary speed that keeps the path speed at the radius between Z and the axis.
void SendRotarySpeed() {
  // The radius r is the gap between the magnitudes of LastZ and UZ plus the Z job offset. The
  // circumference c is 2πr truncated, and t is c over the path speed, or 0.1 when c is 0.
  const int64_t r = std::llabs(std::llabs(LastZ) - std::llabs(static_cast<int64_t>(Pv(P::UZ)) + JobOffset[2]));
  const int64_t c = static_cast<int64_t>(std::trunc(2.0 * static_cast<double>(r) * M_PI));
  const double t = c == 0 ? 0.1 : static_cast<double>(c) / VectorSpeed3D;
  // With r 1000, c is 6283; with a path speed of 100, t is 62.83 and the speed is 5729 before the
  // X4GE cap. It is sent as G8 only when it changes.
  const int32_t v = static_cast<int32_t>(std::min<double>(std::trunc(360000.0 / t), Pv(P::X4GE)));
  if (v != RotarySpeed) {
    RunSend("G8,%ld\r", L(v));
    RotarySpeed = v;
  }
}

void FourthAxisWork(const Delta& d, bool zIgnored) {
  // The old signs move to PreviousSigns before the new ones are stored, so both checks compare
  // this move with the one before.
  std::copy(LastSigns, LastSigns + 4, PreviousSigns);
  const int32_t now[4] = {Sign(d.x), Sign(d.y), Sign(d.z), Sign(d.u)};
  std::copy(now, now + 4, LastSigns);
  const auto uOnly = [](const int32_t* s) { return s[3] != 0 && s[0] == 0 && s[1] == 0 && s[2] == 0; };
  // With X4ANSCH, a 10 ms wait separates a U-only move from a following move without U, and a move
  // without U from a following U-only move.
  if (Pv(P::X4ANSCH) && ((uOnly(PreviousSigns) && now[3] == 0) || (PreviousSigns[3] == 0 && uOnly(now))))
    RunSend("W10\r");
  if (Printing3DActive && PrintDirectionBreak(PreviousSigns, now, d.z)) RunSend("W10\r");
  const bool rotary = RotaryFromRadius(d);
  // An XY move carries every moving axis: on V8 after the radius speed when that applies, else on
  // tool plus 200.
  if (d.x != 0 || d.y != 0) {
    if (rotary) SendRotarySpeed();
    char head[16];
    std::snprintf(head, sizeof head, "V%d", rotary ? 8 : JobTool + 200);
    AxisLine line(head);
    line.Add('X', d.x, S().StepX);
    line.Add('Y', d.y, S().StepY);
    line.Add('Z', d.z, S().StepZ);
    line.Add('U', d.u, S().StepU);
    line.Send();
  } else if (d.u != 0) {
    const char* head = "V8";
    if (rotary) {
      SendRotarySpeed();
    } else {
      head = "V9";
      if (FourthAxisSpeed != 0) {
        RunSend("G9,%ld\r", L(FourthAxisSpeed));
        FourthAxisSpeed = 0;
      }
    }
    AxisLine line(head);
    line.Add('Z', d.z, S().StepZ);
    line.Add('U', d.u, S().StepU);
    line.Send();
  } else if (d.z != 0 && !zIgnored) {
    if (Pv(P::GI) == 1)
      SendZLine(d.z);
    else
      RunSend("V%d,z%ld\r", JobTool + 200, L(d.z));
  }
  ProfilePending = 1;
}

void Work(const Delta& d) {
  // With REL, Z counts when its delta is nonzero; otherwise the target must differ from LastZ. 2D
  // steps never carry Z.
  const bool withZ = S().StepType != JrMove2D && (Pv(P::REL) ? d.z != 0 : S().StepZ != LastZ);
  // With GI a Z-only move runs on the tool's plunge or lift profile.
  const bool zLine = withZ && Pv(P::GI) == 1 && d.x == 0 && d.y == 0;
  const bool rel = Pv(P::REL) != 0;
  // The first line after a profile change names tool plus 200. For example, tool 1 with REL and no
  // Z sends V201,x10,y-5. A Z line keeps ProfilePending set because it used another profile.
  if (ProfilePending) {
    ProfilePending = 0;
    const int32_t profile = JobTool + 200;
    if (zLine) {
      SendZLine(d.z);
      ProfilePending = 1;
    } else if (rel && withZ) {
      RunSend("V%d,x%ld,y%ld,z%ld\r", profile, L(d.x), L(d.y), L(d.z));
    } else if (rel) {
      RunSend("V%d,x%ld,y%ld\r", profile, L(d.x), L(d.y));
    } else if (withZ) {
      RunSend("V%d,X%ld,Y%ld,Z%ld\r", profile, L(S().StepX), L(S().StepY), L(S().StepZ));
    } else {
      RunSend("V%d,X%ld,Y%ld\r", profile, L(S().StepX), L(S().StepY));
    }
  } else if (rel) {
    // Later lines omit the profile: REL sends lower-case deltas, and absolute mode sends
    // upper-case targets.
    if (zLine)
      SendZLine(d.z);
    else if (withZ)
      RunSend("x%ld,y%ld,z%ld\r", L(d.x), L(d.y), L(d.z));
    else
      RunSend("x%ld,y%ld\r", L(d.x), L(d.y));
  } else if (withZ) {
    RunSend("X%ld,Y%ld,Z%ld\r", L(S().StepX), L(S().StepY), L(S().StepZ));
  } else {
    RunSend("X%ld,Y%ld\r", L(S().StepX), L(S().StepY));
  }
}

void ApplyZeroZChange() {
  if (ZeroZChange == 0) return;
  // A nonzero Z target gets ZeroZChange minus UZ added, and a zero target takes the machine's Z.
  // LastZ follows, so the delta leaves out the jump. For example, StepZ 1000, change 300 and UZ
  // 200 give 1100.
  S().StepZ = S().StepZ != 0 ? S().StepZ + ZeroZChange - Pv(P::UZ) : MachinePosition[2];
  LastZ = S().StepZ;
  ZeroZChange = 0;
}

void Move() {
  // An arc's coordinates mark its plane; the zero change waits for the next move.
  if (S().StepType == JrArcStart) {
    // An arc start goes to Arc at 310, and the zero change stays pending.
    plzustand = 310;
    return;
  }
  ApplyZeroZChange();
  plzustand = 311;
  // A step with X, Y and Z all -1 reaches bookkeeping without a move or a position update.
  if (S().StepX == -1 && S().StepY == -1 && S().StepZ == -1) return;
  // Surface correction and clipping change the Z target before the deltas are taken.
  if (SurfaceCorrectionOn && SurfaceMapLoaded) S().StepZ -= SurfaceMapCorrection(S().StepX, S().StepY);
  S().StepZ = ClipZToWorkpiece(S().StepZ);
  Delta d{S().StepX - LastX, S().StepY - LastY, S().StepZ - LastZ, S().StepU - LastU};
  // When THC ignores Z coordinates, Z stays at LastZ and its delta is 0.
  const bool zIgnored = ThcActive && Pv(P::ZHKZKOORDIGNORE) && Pv(P::UP) && Pv(P::MCP);
  if (zIgnored) {
    d.z = 0;
    S().StepZ = LastZ;
  }
  // A raised tool rapids; a fourth-axis 3D step uses FourthAxisWork; other work needs an X, Y or Z
  // change. A step without one returns and updates no positions or counters.
  if (S().StepToolUp) {
    Rapid(d);
  } else if (FourthAxisOn && S().StepType == JrMove3D) {
    FourthAxisWork(d, zIgnored);
  } else if (d.x != 0 || d.y != 0 || d.z != 0) {
    Work(d);
  } else {
    return;
  }
  // A 2D step leaves Z where it is.
  LastX = S().StepX, LastY = S().StepY, LastU = S().StepU;
  if (S().StepType != JrMove2D) LastZ = S().StepZ;
  // RunBookkeeping compares this count with MBS to decide on a sync.
  ++MovesSinceSync;
  MotionSent = 1;
}

// The arc's plane is the one without the coordinate marked -1; its points send nothing.
void Arc() {
  // StepU holds the p word, and p 0 sends nothing. The plane is XY when Z is -1, YZ when X is -1,
  // else XZ; a zero pair in that plane sends nothing.
  const int32_t p = S().StepU, x = S().StepX, y = S().StepY, z = S().StepZ;
  const int32_t profile = JobTool + 200;
  bool sent = false;
  if (p != 0) {
    if (z == -1) {
      if (x != 0 || y != 0) RunSend("K%d,x%ld,y%ld,p%ld\r", profile, L(x), L(y), L(p)), sent = true;
    } else if (x == -1) {
      if (z != 0 || y != 0) RunSend("K%d,y%ld,z%ld,p%ld\r", profile, L(y), L(z), L(p)), sent = true;
    } else if (z != 0 || x != 0) {
      RunSend("K%d,x%ld,z%ld,p%ld\r", profile, L(x), L(z), L(p)), sent = true;
    }
  }
  if (sent) {
    ProfilePending = 1;
    ++MovesSinceSync;
  }
  plzustand = 311;
  // The remaining arc points become the last position one by one until the arc-end step, whose
  // coordinates are not taken, or until the list runs out.
  while (S().StepType != JrArcEnd) {
    if (S().StepType != JrArcStart && S().StepType != JrStop)
      LastX = S().StepX, LastY = S().StepY, LastZ = S().StepZ, LastU = S().StepU;
    if (!FetchJobStep(S())) break;
  }
}
void LiftMacro() {
  // A pending lift fires macro 9, or macro 38 with THC and its off macro, in which case
  // LastThcMacro records 38. Tool-change points fire nothing.
  if (S().StepType != kToolChangePoint && S().StepToolUp && !ToolIsUp)
    FireMacro(ThcActive && ThcOffMacro ? (LastThcMacro = 38) : 9);
  plzustand = 303;
}

void ToolChangeMacro() {
  const int32_t ww = Pv(P::WW);
  // Macro 11 needs WW other than 0 and 3, the macro present and a tool change, plus a tool
  // changer, a positive tool or a tool-change point.
  if (ww != 0 && ww != 3 && MacroTable[11] && JobTool != ActiveTool &&
      (ToolChangerOn || JobTool > 0 || S().StepType == kToolChangePoint))
    FireMacro(11);
  plzustand = 305;
}

void DecideNcToolChange() { DecideToolChange(RecordLoop::Nc); }

void ToolMacro() {
  plzustand = 307;
  // Skipped for tools below 1, for an unchanged tool without a request, and for steps without a
  // target. With WW 3 the macro fires only when the tool-up state changes or tangential mode is
  // on.
  if (JobTool < 1 || (JobTool == ActiveTool && !ToolMacroRequest) || !StepHasTarget()) return;
  const int32_t ww = Pv(P::WW);
  if (ww != 0 && (S().StepToolUp != ToolIsUp || ww != 3 || TangentialOn)) FireToolMacro();
}
}  // namespace

bool NcLoopState(int32_t s) {
  using Step = void (*)();
  // The index is the state minus 300, so Fetch is 300 and RunBookkeeping is 311. The order must
  // match the plzustand values that each step sets.
  static constexpr Step kSteps[] = {Fetch,      Record,          LiftMacro, Lift, ToolChangeMacro, DecideNcToolChange,
                                    ToolMacro, Offset, ToolAndPlunge, Move, Arc, RunBookkeeping};
  // States outside 300 to 311 return false and are not handled here.
  if (s < 300 || s > 311) return false;
  kSteps[s - 300]();
  return true;
}
