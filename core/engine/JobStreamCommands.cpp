/*
 * Interprets the job-stream lines of the command ring and turns them into blocks and planned moves
 * for the link. InterpretJobStream reads whole lines only while the job state is 0 (idle) or 2
 * (draining), runs each through InterpretLine, and steps the state machine in StepState, up to 20
 * rounds per call. A move line stores its step counts in job.move and sets state 5 (linear) or 8
 * (arc); states 4 and 7 call the planner until job.move reads all zero. State 2 waits for the
 * link's pending motion, and state 1 calls sofort_bremsen and then, like state 6, waits until
 * nothing is pending. The core positions take a line's end as soon as the line is read.
 */
#include "core/engine/JobStreamCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/engine/AxisScaling.h"
#include "core/engine/AxisTargets.h"
#include "core/engine/BlockRing.h"
#include "core/engine/CommandArguments.h"
#include "core/engine/CoreClock.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreLineBuffer.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/CoreTextParse.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/OperatingCounters.h"
#include "core/engine/SignalMap.h"
#include "core/engine/SpeedPlanning.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kRoundsPerCall = 20;
// An 'I' line sets InputWait to n + 2000, and StepInputWait takes the mark off on its first pass.
// For example, I-5 stores 1995, which becomes -5: wait until input 5 is inactive.
constexpr int32_t kInputWaitMark = 2000;
// Marks a centre axis not given in a 'K' line.
constexpr int32_t kNotGiven = -98765432;

enum class MoveMode { None, Micrometres, Steps };

// An arc, planned one segment at a time: segment k ends at the centre plus r at the angle
// start + k x step, so no table of segments is kept and an arc of any size runs.
struct ArcData {
  int first = 0;   // the plane's axes
  int second = 1;
  double centre[2] = {0, 0};  // micrometres
  double radius = 0;
  double start = 0;
  double step = 0;
  int32_t segments = 0;
  int32_t index = 0;
  int32_t stepPosition[2] = {0, 0};  // steps of the plane's axes where the last segment ended
  int profile = 0;
};

struct JobStreamData {
  int32_t state = 0;
  int32_t move[4] = {0, 0, 0, 0};  // CurrentMove: the linear move or arc segment being planned
  MoveMode mode = MoveMode::None;
  int lastProfile = 0;
  int previousProfile = 0;
  ArcData arc;
  double lastXYAngle = 0;
  double lastZAngle = 0;
  int lastZSign = 0;
  int lastUSign = 0;
  int32_t lastDx = 0;
  int32_t lastDy = 0;
  // Falls by one per move line after a 'T' line. When a move's planning ends with it at 0, bremsen
  // is called and it is set to -1, from which it keeps falling and does not reach 0 again until a
  // new 'T'.
  int32_t endRampCountdown = -1;
  uint8_t firstCall = 1;
  int32_t lastPending = 0;
};
JobStreamData job;

int Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool AllZero(const int32_t m[4]) { return m[0] == 0 && m[1] == 0 && m[2] == 0 && m[3] == 0; }

// The angle of (x, y), exact for the eight principal directions.
double DirectionAngle(int32_t x, int32_t y) {
  // The eight principal directions bypass atan2 so that repeated straight or diagonal moves give a
  // turn of exactly 0; for example, (-2, 2) gives 3π/4.
  if (x == 0) return y > 0 ? kPi / 2 : -kPi / 2;
  if (y == 0) return x > 0 ? 0.0 : kPi;
  if (x == y) return x > 0 ? kPi / 4 : -3 * kPi / 4;
  if (x == -y) return x < 0 ? 3 * kPi / 4 : -kPi / 4;
  return std::atan2(static_cast<double>(y), static_cast<double>(x));
}

double TurnFrom(double& remembered, double angle) {
  // The turn is folded into 0..π: going from 170° to -170°, the difference of 340° becomes 20°.
  // The new angle then becomes the remembered one.
  double turn = std::fabs(angle - remembered);
  if (turn > kPi) turn = 2 * kPi - turn;
  remembered = angle;
  return turn;
}

double CornerAngleOf(int profile) { return SpeedProfile[profile >= 0 && profile < kSpeedProfiles ? profile : 0].angleRad; }

void LineMark() {
  // A line mark follows each line here only with INCCM 0; with INCCM 1 an 'E' line places it.
  if (CoreParamValue(CP_INCCM) == 0) Link().EnqueueShortBlock(kBlockLineMark, 0);
}

// The 50 ms dwell blocks before a move from standstill; forV a start-pause length of 0
// gives none.
void StartPause(bool forV) {
  // Pauses only from standstill (state 0) and only while NoStartPause is not set.
  if (job.state != 0 || NoStartPause) return;
  const int32_t m2tz = CoreParamValue(CP_M2TZ);
  if (forV && m2tz == 0) {
    UpdateCoreClock();
    return;
  }
  // M2TZ milliseconds are rounded up to 50 ms blocks: 120 gives 3 and 50 gives 1. An arc or
  // continuation line with M2TZ 0 still gets one block, since -1 / 50 is 0.
  Link().EnqueueShortBlock(kBlockDwell, (m2tz - 1) / 50 + 1);
}

void DropWaitingLines() {
  while (HostBytesWaiting()) ReadHostByte();
  CoreLineBuffer.Clear();
}

void TakePositionsFromLink(bool withMicrometres) {
  CoreLink& link = Link();
  for (int k = 0; k < 4; ++k) {
    CoreStepPosition[k] = link.GetLinkAxisPosition(k);
    if (withMicrometres) CorePosition[k] = AxisScale(CoreStepPosition[k], k);
  }
}

// Comma-separated fields; an empty field counts as missing.
struct Fields {
  std::string_view text[4];
  int count = 0;
  // At most four fields are read; the fourth ends at the next comma and the rest is ignored. "3,"
  // gives two fields, the second empty, so Has(1) is false.
  explicit Fields(std::string_view args) {
    size_t start = 0;
    while (count < 4) {
      const size_t comma = args.find(',', start);
      text[count++] = args.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  bool Has(int i) const { return i < count && !text[i].empty(); }
};

void MoveLine(MoveMode mode, std::string_view targetsText, bool continuation) {
  AxisTargetList targets;
  const int bad = ReadAxisTargets(targetsText, ",", targets);
  // An axis named twice refuses the whole line before any position changes.
  if (targets.NamesAnAxisTwice()) {
    CoreError(3);
    return;
  }
  // Other parse errors are reported, yet the targets that were read are still applied.
  if (bad) CoreError(bad);
  if (targets.count == 0) {
    if (!bad) CoreError(3);
    return;
  }
  int32_t counts[4] = {0, 0, 0, 0};
  for (int i = 0; i < targets.count; ++i) {
    const AxisTarget& t = targets.target[i];
    const int k = t.axis;
    if (mode == MoveMode::Micrometres) {
      // The new step position comes from scaling the micrometre target, and the move is its
      // difference from the old step position, so rounding never adds up over many lines.
      const int32_t target = t.relative ? CorePosition[k] + t.value : t.value;
      const int32_t steps = AxisScaleFixed(target, k) - CoreStepPosition[k];
      CoreStepPosition[k] += steps;
      CorePosition[k] = target;
      counts[k] = steps;
    } else {
      // In step mode the micrometre position is derived from the step target instead.
      const int32_t target = t.relative ? CoreStepPosition[k] + t.value : t.value;
      counts[k] = target - CoreStepPosition[k];
      CoreStepPosition[k] = target;
      CorePosition[k] = AxisScale(target, k);
    }
  }
  for (int k = 0; k < 4; ++k) job.move[k] = counts[k];
  LineMark();
  StartPause(!continuation);
  job.state = 5;
  --job.endRampCountdown;
  // An 'L' line or a continuation line clears NoStartPause after its pause was decided; a 'V' line
  // leaves it set.
  if (continuation || mode == MoveMode::Steps) NoStartPause = 0;
}

void MoveWithProfile(MoveMode mode, std::string_view args) {
  const size_t comma = args.find(',');
  int profile = 0;
  if (!ProfileArgument(args.substr(0, comma), profile)) return;
  const std::string_view targets = comma == std::string_view::npos ? std::string_view() : args.substr(comma + 1);
  job.lastProfile = profile;
  job.mode = mode;
  MoveLine(mode, targets, false);
}

// The segment count of an arc: one per degree and a bit, times the integer square root of
// the radius over 100, scaled by KF; at least 3.
int64_t ArcSegmentCount(double angle, double radius) {
  // Take an angle of 2 rad, which is 114.59°, giving 114 + 1 = 115. A radius of 40000 has root
  // 200, so 115 × 200 / 100 = 230; KF 2 gives 460 and KF -2 gives 115. A radius of 1 gives 1,
  // which is raised to 3.
  int64_t m = static_cast<int64_t>(std::fabs(angle) * 180.0 / kPi) + 1;
  m = m * static_cast<int64_t>(std::sqrt(radius)) / 100;
  const int32_t kf = CoreParamValue(CP_KF);
  if (kf < -1) m /= -kf;
  if (kf > 1) m *= kf;
  return m < 3 ? 3 : m;
}

// (a, b) points from the current position to the centre, so the current point sits at that angle
// plus π as seen from the centre; a = 0 with b > 0 gives 3π/2.
double ArcStartAngle(double a, double b) {
  if (a == 0 && b > 0) return 3 * kPi / 2;
  if (a == 0 && b < 0) return kPi / 2;
  if (b == 0 && a > 0) return kPi;
  if (b == 0 && a < 0) return 0.0;
  double t = std::atan2(b, a) + kPi;
  while (t > 2 * kPi) t -= 2 * kPi;
  while (t < -2 * kPi) t += 2 * kPi;
  return t;
}

// Rounds halves away from zero and clamps to the int32 range.
int32_t RoundHalfAway(double v) {
  const double r = std::round(v);
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

// The point of segment k (micrometres) along the plane's two axes.
void ArcPoint(const ArcData& a, int64_t k, int32_t point[2]) {
  const double angle = a.start + static_cast<double>(k) * a.step;
  point[0] = RoundHalfAway(a.centre[0] + a.radius * std::cos(angle));
  point[1] = RoundHalfAway(a.centre[1] + a.radius * std::sin(angle));
}

void ArcLine(std::string_view args) {
  const size_t comma = args.find(',');
  int profile = 0;
  if (!ProfileArgument(args.substr(0, comma), profile)) return;
  int32_t centre[4] = {kNotGiven, kNotGiven, kNotGiven, kNotGiven};
  bool relative[4] = {false, false, false, false};
  bool haveAngle = false;
  int32_t angleMicro = 0;
  std::string_view rest = comma == std::string_view::npos ? std::string_view() : args.substr(comma + 1);
  while (!rest.empty()) {
    const size_t next = rest.find(',');
    const std::string_view token = rest.substr(0, next);
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    if (token.empty()) continue;
    const char c = token[0];
    // The P value divided by 10^6 is the arc angle in radians, and its sign sets the direction of
    // travel.
    if (c == 'P' || c == 'p') {
      haveAngle = true;
      angleMicro = ParseDecimal(token.substr(1));
      continue;
    }
    if (c == 'R' || c == 'r') continue;
    const int axis = AxisIndexOfLetter(static_cast<unsigned char>(c));
    if (axis > 3) {
      CoreError(12);
      return;
    }
    centre[axis] = ParseDecimal(token.substr(1));
    // A lower-case letter makes the centre relative to the current position; upper case makes it
    // absolute.
    relative[axis] = c >= 'a' && c <= 'z';
  }
  const bool x = centre[0] != kNotGiven, y = centre[1] != kNotGiven, z = centre[2] != kNotGiven;
  // A single centre axis gets a relative 0 partner: X alone pairs with Y, and Y or Z alone pairs
  // with X.
  if (x && !y && !z) centre[1] = 0, relative[1] = true;
  if (y && !x && !z) centre[0] = 0, relative[0] = true;
  if (z && !x && !y) centre[0] = 0, relative[0] = true;
  int first, second;
  // The plane is chosen as XY, then XZ, then YZ; with all three given, Z is ignored.
  if (centre[0] != kNotGiven && centre[1] != kNotGiven) {
    first = 0, second = 1;
  } else if (centre[0] != kNotGiven && centre[2] != kNotGiven) {
    first = 0, second = 2;
  } else if (centre[1] != kNotGiven && centre[2] != kNotGiven) {
    first = 1, second = 2;
  } else {
    CoreError(3);
    return;
  }
  if (!haveAngle) {
    CoreError(3);
    return;
  }
  const auto offset = [&](int k) {
    return relative[k] ? static_cast<double>(centre[k]) : static_cast<double>(centre[k]) - CorePosition[k];
  };
  const double a = offset(first);
  const double b = offset(second);
  const double angle = angleMicro / 1e6;
  // A zero radius or a zero angle ends the line silently, with no move and no line mark.
  if ((a == 0 && b == 0) || angleMicro == 0) return;
  ArcData arc;
  arc.first = first;
  arc.second = second;
  arc.centre[0] = CorePosition[first] + a;
  arc.centre[1] = CorePosition[second] + b;
  arc.radius = std::sqrt(a * a + b * b);
  arc.start = ArcStartAngle(a, b);
  const int64_t m = ArcSegmentCount(angle, arc.radius);
  if (m > INT32_MAX) {
    CoreError(3);
    return;
  }
  arc.segments = static_cast<int32_t>(m);
  arc.step = angle / static_cast<double>(m);
  arc.index = 0;
  // stepPosition starts at the current step positions, and each segment moves to its scaled point
  // minus the last one. The final segment therefore ends exactly at the step positions set below
  // from the same point m.
  arc.stepPosition[0] = CoreStepPosition[first];
  arc.stepPosition[1] = CoreStepPosition[second];
  arc.profile = profile;
  // The core's positions take the arc's end at once, as for a linear move line.
  int32_t end[2];
  ArcPoint(arc, m, end);
  CorePosition[first] = end[0];
  CorePosition[second] = end[1];
  CoreStepPosition[first] = AxisScaleFixed(end[0], first);
  CoreStepPosition[second] = AxisScaleFixed(end[1], second);
  job.arc = arc;
  LineMark();
  StartPause(false);
  job.state = 8;
  NoStartPause = 0;
}

// The step counts of the arc's next segment.
void NextArcSegment() {
  ArcData& a = job.arc;
  int32_t point[2];
  ArcPoint(a, static_cast<int64_t>(a.index) + 1, point);
  for (int32_t& v : job.move) v = 0;
  const int axes[2] = {a.first, a.second};
  for (int i = 0; i < 2; ++i) {
    const int32_t steps = AxisScaleFixed(point[i], axes[i]);
    job.move[axes[i]] = steps - a.stepPosition[i];
    a.stepPosition[i] = steps;
  }
}

void SpindleLine(std::string_view args) {
  int32_t v = 0;
  if (!SpindleValueArgument(args, v)) return;
  Link().EnqueueShortBlock(kBlockSpindle, v);
  LineMark();
}

void ProfileSpeedLine(std::string_view args) {
  const Fields f(args);
  int profile = 0;
  if (!ProfileArgument(f.text[0], profile)) return;
  if (!f.Has(1)) {
    CoreError(3);
    return;
  }
  const int32_t v = ParseDecimal(f.text[1]);
  // Speeds from 10 to 10000000 pass; the profile's prepared flag is cleared with the new speed.
  if (!InRange(v, 10, 10000000)) {
    CoreError(4);
    return;
  }
  SpeedProfile[profile].speed = v;
  SpeedProfile[profile].prepared = 0;
}

void OutputByteLine(std::string_view args) {
  int32_t v = 0;
  if (!ReadHexByte(args, v)) {
    CoreError(46);
    return;
  }
  // Outputs 242 and 243 are read before the block is queued, so the switch-on count can compare
  // the old states with the new byte.
  const bool was242 = OutputState(242) != 0;
  const bool was243 = OutputState(243) != 0;
  Link().EnqueueShortBlock(kBlockOutputByte, v);
  LineMark();
  CountOutputByteSwitchOns(v, was242, was243);
}

void OutputLine(std::string_view args) {
  const Fields f(args);
  if (!f.Has(0)) {
    CoreError(3);
    return;
  }
  const int32_t n = ParseDecimal(f.text[0]);
  if (!InRange(n, 0, 127)) {
    CoreError(9);
    return;
  }
  if (!f.Has(1) || (f.text[1][0] != '0' && f.text[1][0] != '1')) {
    CoreError(11);
    return;
  }
  // The sign carries the state: +n switches on and -n off. An output that is not mapped sends
  // nothing but still gets its line mark.
  if (OutputMapped(n)) Link().EnqueueShortBlock(kBlockOutputs, f.text[1][0] == '1' ? n : -n);
  LineMark();
}

void DwellLine(std::string_view args) {
  if (args.empty()) {
    CoreError(3);
    return;
  }
  const int32_t t = ParseDecimal(args);
  if (!InRange(t, 0, 1000000)) {
    CoreError(45);
    return;
  }
  bremsen();
  // Milliseconds become 50 ms blocks, truncated: 120 gives 2 and 40 gives 0.
  Link().EnqueueShortBlock(kBlockDwell, t / 50);
  LineMark();
}

void InputWaitLine(std::string_view args) {
  if (args.empty()) {
    CoreError(3);
    return;
  }
  const int32_t n = ParseDecimal(args);
  if (!InRange(n, -255, 255)) {
    CoreError(66);
    return;
  }
  // Positive n waits for input n to be active, negative n for input -n to be inactive; 0 or an
  // unmapped input waits for nothing.
  if (n != 0 && InputMapped(std::abs(n))) {
    bremsen();
    Link().EnqueueShortBlock(kBlockDwell, 1);
    InputWait = n + kInputWaitMark;
  }
  LineMark();
}

void JobFlags(std::string_view args) {
  int32_t v = 0;
  if (!ReadHexByte(args, v)) {
    CoreError(3);
    return;
  }
  // A value of 0 clears the start-pause and ramp flags; other bits only set things and clear
  // nothing.
  if (v == 0) {
    NoStartPause = 0;
    JobStreamRampFlag = 0;
    return;
  }
  if (v & 0x01) NoStartPause = 1;
  if (v & 0x08) Link().SetOutputRequest(2);
  if (v & 0x10) Link().SetOutputRequest(0);
  if (v & 0x20) JobStreamRampFlag = 1;
  if (v & 0x40) Link().SetOutputRequest(4);
  if (v & 0x80) {
    const int pin = InputPinCode(221);
    if (pin != 0) Link().EnqueueShortBlock(kBlockProbeStop, pin);
  }
}

void InterpretLine(const char* line) {
  const std::string_view text(line);
  if (text.empty()) return;
  const char c = text[0];
  const std::string_view args = text.substr(1);
  switch (c) {
    case 'V': MoveWithProfile(MoveMode::Micrometres, args); break;
    case 'L': MoveWithProfile(MoveMode::Steps, args); break;
    case 'X': case 'x': case 'Y': case 'y': case 'Z': case 'z': case 'U': case 'u':
      // Axis-letter lines continue with the whole text as targets: in micrometres after a 'V'
      // line, otherwise in steps.
      MoveLine(job.mode == MoveMode::Micrometres ? MoveMode::Micrometres : MoveMode::Steps, text, true);
      break;
    case 'K': ArcLine(args); break;
    case 'D': SpindleLine(args); break;
    case 'G': ProfileSpeedLine(args); break;
    case 'A': OutputByteLine(args); break;
    case 'Q': OutputLine(args); break;
    case 'W': DwellLine(args); break;
    case 'I': InputWaitLine(args); break;
    case 'E':
      if (CoreParamValue(CP_INCCM) == 1) Link().EnqueueShortBlock(kBlockLineMark, 0);
      break;
    case 'C': JobFlags(args); break;
    case 'T':
      if (args.empty())
        CoreError(3);
      else
        job.endRampCountdown = ParseDecimal(args);
      break;
    default: {
      CoreError(31);
      char note[64];
      const unsigned char u = static_cast<unsigned char>(c);
      std::snprintf(note, sizeof note, "-c:%c-d:%d-h:%x-", c, u, u);
      CoreLog(note);
      break;
    }
  }
}

// The corner rules of a move or arc segment from standstill or flowing on; linear moves
// also test the fourth axis.
void CornerRules(const int32_t m[4], int profile, bool linear) {
  const int32_t rmp = CoreParamValue(CP_RMP);
  // The tests run in this order, and only the first that hits calls bremsenss or bremsen: XY
  // corner, Z corner (RMP bit 1), profile change (bit 2), U-axis start or reversal on linear moves
  // (bit 8), then Z direction change (bit 4, only without bit 8).
  if (CornerAngleXY(m[0], m[1], profile)) {
    bremsenss(0);
    // After an XY corner the Z angle is still updated, so the next Z test measures from this move.
    if (rmp & 1) CornerAngleZ(m[0], m[1], m[2], profile);
  } else if ((rmp & 1) && CornerAngleZ(m[0], m[1], m[2], profile)) {
    bremsenss(1);
  } else if ((rmp & 2) && profile != job.previousProfile) {
    bremsen();
  } else if (linear && (rmp & 8)) {
    const int du = Sign(m[3]);
    const bool reverses = du != 0 && job.lastUSign != 0 && du != job.lastUSign;
    const bool startsWhileOthersStop = du != 0 && job.lastUSign == 0 &&
                                       ((m[0] == 0 && job.lastDx != 0) || (m[1] == 0 && job.lastDy != 0) ||
                                        (m[2] == 0 && job.lastZSign != 0));
    if (reverses || startsWhileOthersStop) bremsen();
  } else if (!(rmp & 8) && (rmp & 4) && Sign(m[2]) != job.lastZSign) {
    bremsen();
  }
  // The direction memory is updated after every move, whichever test hit.
  job.previousProfile = profile;
  job.lastZSign = Sign(m[2]);
  job.lastUSign = Sign(m[3]);
  job.lastDx = m[0];
  job.lastDy = m[1];
}

void StandOrWait() {
  job.state = Link().MotionPending() != 0 ? 2 : 0;
  NoStartPause = 0;
}

void Plan() { PlanLinearMoveSpeed(job.move[0], job.move[1], job.move[2], job.move[3], job.firstCall); }

void StepState() {
  CoreLink& link = Link();
  switch (job.state) {
    case 0: NoStartPause = 0; break;
    case 1:
      sofort_bremsen();
      job.state = 6;
      break;
    case 2: {
      const int32_t p = link.MotionPending();
      const int32_t d = BrakeDistance();
      // Calls bremsen once the pending motion is within twice BrakeDistance and still shrinking,
      // unless the link is braked already. With a distance of 300, going from 700 pending to 580
      // triggers it.
      if (2 * static_cast<int64_t>(d) >= p && p < job.lastPending && !link.IsBraked()) bremsen();
      job.lastPending = p;
      if (p == 0) {
        // Only step positions are taken; the micrometre positions set when the lines were read
        // stay as they are.
        TakePositionsFromLink(false);
        job.state = 0;
      }
      break;
    }
    case 4:
      Plan();
      job.firstCall = 0;
      job.lastPending = 0;
      // The state stays 4 until job.move reads all zero after planning.
      if (AllZero(job.move)) {
        NoStartPause = 0;
        job.state = 2;
        if (job.endRampCountdown == 0) {
          bremsen();
          job.endRampCountdown = -1;
        }
      }
      break;
    case 5:
      // An active limit switch drops the move.
      if (LimitSwitchBits != 0) {
        job.state = 0;
        break;
      }
      if (AllZero(job.move)) {
        StandOrWait();
        break;
      }
      CornerRules(job.move, job.lastProfile, true);
      job.state = 4;
      MoveState.profile = job.lastProfile;
      job.firstCall = 1;
      break;
    case 6:
      if (link.MotionPending() != 0) break;
      // After a stop, both step and micrometre positions come back from the link, and the lines
      // read behind the stop are dropped.
      TakePositionsFromLink(true);
      job.state = 0;
      // A braked arc ends here: the next move is no arc segment.
      MoveState.ArcRadius = 0;
      job.arc.segments = 0;
      job.arc.index = 0;
      DropWaitingLines();
      if (InputWait != 0) {
        InputWait = 0;
        SetMoveMark(0);
      }
      break;
    case 7:
      Plan();
      job.firstCall = 0;
      if (AllZero(job.move)) {
        NoStartPause = 0;
        ++job.arc.index;
        job.state = 8;
      }
      break;
    case 8:
      if (LimitSwitchBits != 0) {
        job.state = 0;
        break;
      }
      if (job.arc.index < job.arc.segments) {
        NextArcSegment();
        CornerRules(job.move, job.arc.profile, false);
        MoveState.profile = job.arc.profile;
        job.state = 7;
        job.firstCall = 1;
        MoveState.ArcRadius = RoundHalfAway(job.arc.radius);
      } else {
        MoveState.ArcRadius = 0;
        job.arc.segments = 0;
        job.arc.index = 0;
        StandOrWait();
      }
      break;
    default: break;
  }
}

// While an input wait is pending no line is read; it ends once the motion stands and the
// input has the level it waits for.
void StepInputWait() {
  if (job.state != 0) return;
  SetMoveMark(1);
  // The first pass removes the 2000 mark; later passes find values of 255 or less and leave them.
  if (InputWait > 1000) InputWait -= kInputWaitMark;
  const bool done = InputWait > 0 ? InputActive(InputWait) != 0 : InputActive(-InputWait) == 0;
  if (done) {
    InputWait = 0;
    SetMoveMark(0);
  }
}

bool PastLinkHorizon() {
  UpdateCoreClock();
  // The horizon is the link's batch tick plus half its batch time in milliseconds; once it has
  // passed, no further round runs in this call.
  const int32_t horizon = LinkVars.batchTick + LinkVars.batchTimeHalf / 1000;
  return CoreClockMs() - horizon > 0;
}

void ResetCommon() {
  job.lastXYAngle = 0;
  job.lastZAngle = 0;
  for (int32_t& v : job.move) v = 0;
  SetBraked(1);
  job.firstCall = 1;
  job.state = 0;
  CoreLineBuffer.Clear();
  NoStartPause = 0;
  JobStreamRampFlag = 0;
  Link().SetOutputRequest(0);
  InputWait = 0;
  SetMoveMark(0);
  UsbTimeoutState.store(0);
  job.arc.segments = 0;
  job.arc.index = 0;
  MoveState.ArcRadius = 0;
}
}  // namespace

int CornerAngleXY(int32_t dx, int32_t dy, int profile) {
  if (dx == 0 && dy == 0) return 0;
  // A move without X or Y changes neither the remembered angle nor the turn values.
  const double turn = TurnFrom(job.lastXYAngle, DirectionAngle(dx, dy));
  XYTurnAngle = turn;
  MoveState.turnAngle = turn;
  return turn > CornerAngleOf(profile) ? 1 : 0;
}

int CornerAngleZ(int32_t dx, int32_t dy, int32_t dz, int profile) {
  // The larger of |dx| and |dy| stands for the horizontal: dx = 3, dy = -4, dz = 4 gives (4, 4),
  // an angle of π/4.
  const int32_t h = std::max(std::abs(dx), std::abs(dy));
  if (h == 0 && dz == 0) return 0;
  const double turn = TurnFrom(job.lastZAngle, DirectionAngle(h, dz));
  VerticalTurnAngle = turn;
  return turn > CornerAngleOf(profile) ? 1 : 0;
}

void InterpretJobStream() {
  for (int round = 0; round < kRoundsPerCall; ++round) {
    if (InputWait != 0) {
      StepInputWait();
    } else {
      // Lines are read only while no input wait is set and the job is idle or draining. Bytes go
      // in until the line buffer's Add returns true for a whole line.
      while (InputWait == 0 && (job.state == 0 || job.state == 2) && HostBytesWaiting()) {
        if (!CoreLineBuffer.Add(ReadHostByte())) continue;
        CoreLog(CoreLineBuffer.Line());
        InterpretLine(CoreLineBuffer.Line());
        CoreLineBuffer.Clear();
      }
    }
    StepState();
    // The rounds end when no bytes wait, when the job is busy with a move, arc or stop, or when
    // the link's horizon has passed.
    if (!HostBytesWaiting() || (job.state != 0 && job.state != 2) || PastLinkHorizon()) break;
  }
  if (BrakeRequest) {
    BrakeRequest = 0;
    job.state = 1;
  }
  // Applied after a brake request in the same call, a stop request wins and leaves state 6.
  if (StopRequest) {
    StopRequest = 0;
    job.state = 6;
  }
  // Stopping again while nothing moves would only send the controller stop after stop.
  if (LimitSwitchBits != 0 && CoreParamValue(CP_ESRAMP) == 0 && Link().MotionPending() != 0) sofort_halten(false);
}

void LeaveJobStreamMode() {
  ResetCommon();
  // The rest of a stream is dropped; at the core start and at a reload in another mode the
  // lines waiting belong to that mode.
  if (CoreMode == 2) DropWaitingLines();
  int32_t unused = 0;
  for (int counter : {2, 0, 1}) AccessOperatingCounter(1, counter, unused);
}

void EnterJobStreamMode() {
  ResetCommon();
  // Entering also clears the last move's signs and deltas, which ResetCommon leaves; the step
  // positions come from the link.
  job.lastZSign = 0;
  job.lastUSign = 0;
  job.lastDx = 0;
  job.lastDy = 0;
  TakePositionsFromLink(false);
  ResetCornerPlanning();
}

int32_t GetJobStreamState() { return job.state; }
