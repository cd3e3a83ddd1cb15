/*
 * Carries out the parsed line held in GCodeState. GCodeMotion records the XY end point and
 * dispatches on the modal motion G: G80 cancel, drilling cycles, straight moves, arcs and
 * reference return. Each path converts words to micrometres, emits axis moves and updates
 * ReaderPosition. In absolute mode the position is replaced; in incremental mode the value is
 * added and the words are cleared so they are not applied twice. Every generated count of
 * segments, pecks or steps is bounded by GCodeSegmentLimit. Cycle R, K and P are remembered for
 * repeated drilling lines.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/ErrorDisplay.h"
#include "core/host/Protocol.h"
#include "job/JobEmitters.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "job/readers/GCodeReader.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

GCodeReaderState& S = GCodeState;
// A value of zero or below means the default kGCodeMaxSegments.
int64_t segmentLimitForTest = 0;

int32_t Param(unsigned n) { return ParamTable[n].value; }

int32_t Saturated(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483647.0) return -2147483647;
  return static_cast<int32_t>(v);
}
// Half away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Rounded(double v) { return Saturated(v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5)); }

// A count of segments, pecks or steps held to the limit; a cut is noted with its line.
int64_t BoundedCount(double n, const char* what) {
  const int64_t limit = GCodeSegmentLimit();
  // Callers pass counts already rounded up. NaN, infinity and anything above the limit give the
  // limit plus a protocol line.
  if (std::isfinite(n) && n <= static_cast<double>(limit)) return static_cast<int64_t>(n);
  char line[160];
  std::snprintf(line, sizeof line, "G-code %s in line %d: %g parts, cut to %lld", what, JobSourceLine, n,
                static_cast<long long>(limit));
  ProtocolLine(line);
  return limit;
}

struct Target {
  int32_t X, Y, Z, A;
};
Target Converted() { return {ToMicrometres(S.x), ToMicrometres(S.y), ToMicrometres(S.z), ToMicrometres(S.a4)}; }

void UpdatePosition(const Target& t) {
  if (S.absolute) {
    ReaderPosition = {double(t.X), double(t.Y), double(t.Z), double(t.A)};
    return;
  }
  ReaderPosition.X += t.X;
  ReaderPosition.Y += t.Y;
  ReaderPosition.Z += t.Z;
  ReaderPosition.U += t.A;
  S.x = S.y = S.z = S.a4 = 0;
}

// Mask 4 moves Z alone.
void MoveZ(double x, double y, double z, double u) { EmitAxesMove(x, y, z, u, 4); }

// G81, G82 and (peck) G83.
void Drill(bool peck) {
  // R and P are taken from the previous cycle when the line lacks them, then stored for the next
  // one.
  if (S.r == 0 && S.cycleR != 0) S.r = S.cycleR;
  if (!(S.pReal > 0) && S.cycleP != 0) S.pReal = S.cycleP;
  S.cycleR = S.r;
  S.cycleP = S.pReal;
  int64_t k = 0;
  if (peck) {
    if (S.k == 0 && S.cycleK != 0) S.k = S.cycleK;
    S.cycleK = S.k;
    k = std::llabs(static_cast<long long>(ToMicrometres(S.k)));
  }
  const Target t = Converted();
  int32_t r = ToMicrometres(S.r);
  // The Z word was already negated in WordPass, so R follows it.
  if (Param(P::ZINV)) r = -r;
  const double u = S.absolute ? ReaderPosition.U : 0;
  const double x = t.X, y = t.Y;
  PenUpMove();
  // The rapid to X and Y keeps the current Z (0 in incremental mode) under mask 3, before Z moves
  // to R.
  EmitAxesMove(x, y, S.absolute ? ReaderPosition.Z : 0, u, 3);
  MoveZ(x, y, r, u);
  if (k == 0) {
    PenDownMove();
    MoveZ(x, y, t.Z, u);
    if (S.pReal > 0) EmitDwell(DwellMilliseconds(S.pReal));
    PenUpMove();
    MoveZ(x, y, r, u);
  } else {
    // Pecks of |K| from R toward Z on whichever side it lies, each approached half a peck
    // short of the depth before.
    const int64_t dir = t.Z >= r ? 1 : -1;
    const int64_t span = std::llabs(static_cast<long long>(t.Z) - r);
    const int64_t pecks = BoundedCount(std::ceil(static_cast<double>(span) / static_cast<double>(k)), "peck cycle");
    // If the limit cut the pecks, k grows to ceil(span/pecks) so they still reach Z. With span
    // 7000, k 3000 and a limit of 2, k becomes 3500.
    if (pecks > 0 && span / pecks > k) k = (span + pecks - 1) / pecks;
    int64_t depth = r, approach = r;
    for (;;) {
      // Example: R 2000, Z -5000, K 3000 give dir -1 and depths -1000, -4000 and -5000 (clamped),
      // approached from 2000, 500 and -2500.
      depth += dir * k;
      if (dir > 0 ? depth >= t.Z : depth <= t.Z) depth = t.Z;
      MoveZ(x, y, static_cast<double>(approach), u);
      PenDownMove();
      MoveZ(x, y, static_cast<double>(depth), u);
      if (depth == t.Z && S.pReal > 0) EmitDwell(DwellMilliseconds(S.pReal));
      PenUpMove();
      MoveZ(x, y, r, u);
      approach = depth - dir * (k / 2);
      if (depth == t.Z || JobLoadAbort) break;
    }
  }
  if (S.absolute) {
    ReaderPosition = {x, y, double(r), double(t.A)};
  } else {
    // The depth word stays for a cycle repeated by the next line.
    ReaderPosition.X += t.X;
    ReaderPosition.Y += t.Y;
    ReaderPosition.Z += r;
    ReaderPosition.U += t.A;
    S.x = S.y = S.a4 = 0;
  }
  // K and R are cleared per line; repeats read cycleK and cycleR.
  if (peck) S.k = 0;
  S.r = 0;
}

// The step-back move of a feed move (M188 with P): segments of P mm, each followed by a step
// back of R mm (0.5 mm without R) and, incrementally, forward again.
void StepBackMove(const Target& t) {
  // Example: 10 mm in X, P 3, no R. seg is 3000 and n is 3.33, so step is 3000 and largest is 6,
  // giving a 500 step back. That makes 3 segments plus a final 1000.
  const double seg = S.pReal * 1000.0;
  const double back = S.r != 0 ? S.r * 1000.0 : 500.0;
  const double pos[4] = {ReaderPosition.X, ReaderPosition.Y, ReaderPosition.Z, ReaderPosition.U};
  const double target[4] = {double(t.X), double(t.Y), double(t.Z), double(t.A)};
  double dist[4], step[4] = {}, backStep[4] = {};
  double n = 0;
  for (int a = 0; a < 4; ++a) {
    // n is the largest axis distance measured in segments, and the longest axis steps back by
    // exactly `back`.
    dist[a] = S.absolute ? std::trunc(target[a] - pos[a]) : target[a];
    n = std::max(n, std::fabs(dist[a] / seg));
  }
  int64_t count = 0;
  if (n > 0 && std::isfinite(n)) {
    double largest = 0;
    for (int a = 0; a < 4; ++a) {
      step[a] = std::trunc(dist[a] / n);
      largest = std::max(largest, std::fabs(step[a] / back));
    }
    if (largest > 0 && std::isfinite(largest)) {
      count = BoundedCount(std::trunc(n), "step-back move");
      if (static_cast<double>(count) < std::trunc(n))
        for (int a = 0; a < 4; ++a) step[a] = std::trunc(dist[a] / static_cast<double>(count));
      for (int a = 0; a < 4; ++a) backStep[a] = std::trunc(step[a] / largest);
    }
  }
  const uint32_t mask = S.axisMask;
  auto emit = [mask](const double* v) { EmitAxesMove(v[0], v[1], v[2], v[3], mask); };
  for (int64_t i = 1; i <= count && !JobLoadAbort; ++i) {
    double v[4];
    if (S.absolute) {
      for (int a = 0; a < 4; ++a) v[a] = pos[a] + static_cast<double>(i) * step[a];
      emit(v);
      for (int a = 0; a < 4; ++a) v[a] -= backStep[a];
      emit(v);
    } else {
      emit(step);
      for (int a = 0; a < 4; ++a) v[a] = -backStep[a];
      emit(v);
      emit(backStep);
    }
  }
  double last[4];
  // The last emit reaches the target in absolute mode, or covers the untruncated remainder in
  // incremental mode.
  for (int a = 0; a < 4; ++a) last[a] = S.absolute ? target[a] : dist[a] - static_cast<double>(count) * step[a];
  emit(last);
  // M188, P and R apply to one line only.
  S.mFlags[188] = 0;
  S.p = -1;
  S.pReal = -1.0;
  S.r = 0;
}

// G0 and G1 (feed).
void StraightMove(bool feed) {
  const bool korvanit = Param(P::KORVANIT) != 0;
  if (korvanit && S.prevG == 54 && (S.axisMask & 3) != 3) {
    ShowError(67, JobSourceLine);
    JobLoadAbort = 1;
  }
  // A rapid with only Z under the G53 flag has its Z replaced by REFPOSZ minus UZ and its X set to
  // the current X plus one micrometre, both turned back into word units.
  if (!feed && S.gFlags[53] && (S.axisMask & 7) == 4) {
    S.z = FromMicrometres(Saturated(static_cast<double>(Param(P::REFPOSZ)) - Param(P::UZ)));
    S.x = FromMicrometres(Saturated(std::trunc(ReaderPosition.X) + 1));
  }
  // Under UL and AUTOLASGX, output 3 (feed) or -3 (rapid) is emitted before the move.
  if (Param(P::UL) && Param(P::AUTOLASGX)) EmitOutput(feed ? 3 : -3);
  if (feed)
    PenDownMove();
  else
    PenUpMove();
  const Target t = Converted();
  if (feed && korvanit && S.mFlags[188] && S.pReal > 0) {
    StepBackMove(t);
    UpdatePosition(t);
  } else if (korvanit) {
    // incAxes switches the axes named by U, V and W to incremental. Those axes add to the position
    // and clear their word; the fourth axis is always assigned.
    EmitAbsoluteMode(static_cast<int32_t>(S.incAxes));
    EmitAxesMove(t.X, t.Y, t.Z, t.A, S.axisMask);
    auto take = [](double& pos, double& word, int32_t value, bool incremental) {
      if (incremental) {
        pos += value;
        word = 0;
      } else {
        pos = value;
      }
    };
    take(ReaderPosition.X, S.x, t.X, S.incAxes & 16);
    take(ReaderPosition.Y, S.y, t.Y, S.incAxes & 32);
    take(ReaderPosition.Z, S.z, t.Z, S.incAxes & 64);
    ReaderPosition.U = t.A;
  } else {
    EmitAxesMove(t.X, t.Y, t.Z, t.A, S.axisMask);
    UpdatePosition(t);
  }
  // Clears the cycle memory so a later cycle does not take R or K from before this move; cycleP is
  // kept.
  S.cycleR = S.cycleK = 0;
}

// The plane of an arc: which axes the plane coordinates u, v and the third axis w are.
struct ArcPlane {
  int u, v, w;           // 0 X, 1 Y, 2 Z
  uint32_t planeMask;    // 3, 5, 6
  uint32_t fourthMask;   // 11, 13, 14
};
// Plane 0 is XY, 1 is XZ and 2 is YZ. planeMask holds the bits of u and v, and fourthMask adds bit
// 8.
const ArcPlane kPlanes[3] = {{0, 1, 2, 3, 11}, {0, 2, 1, 5, 13}, {1, 2, 0, 6, 14}};

double& PositionOf(int axis) {
  return axis == 0 ? ReaderPosition.X : axis == 1 ? ReaderPosition.Y : ReaderPosition.Z;
}
double WordOf(int axis) { return axis == 0 ? S.x : axis == 1 ? S.y : S.z; }

void EmitPlaneMove(const ArcPlane& pl, double u, double v, double w, double a, uint32_t mask) {
  double xyz[3];
  xyz[pl.u] = u;
  xyz[pl.v] = v;
  xyz[pl.w] = w;
  EmitAxesMove(xyz[0], xyz[1], xyz[2], a, mask);
}

void ArcMove() {
  S.cycleR = S.cycleK = 0;
  if (Param(P::UL) && Param(P::AUTOLASGX)) EmitOutput(3);
  PenDownMove();
  const int planeIndex = S.plane >= 0 && S.plane <= 2 ? S.plane : 0;
  const ArcPlane& pl = kPlanes[planeIndex];
  double ci = planeIndex == 2 ? S.j : S.i;
  double cj = planeIndex == 0 ? S.j : S.k;
  const double uWord = WordOf(pl.u), vWord = WordOf(pl.v), wWord = WordOf(pl.w);
  double& posU = PositionOf(pl.u);
  double& posV = PositionOf(pl.v);
  double& posW = PositionOf(pl.w);
  // R replaces the centre only when both centre words are zero.
  if (S.r != 0 && ci == 0 && cj == 0)
    ArcCentreFromRadius(uWord, vWord, S.absolute ? posU : 0, S.absolute ? posV : 0, ci, cj);
  const int32_t U = ToMicrometres(uWord), V = ToMicrometres(vWord);
  const double su = std::trunc(posU), sv = std::trunc(posV);
  // Under VARNO in absolute mode, centre words are absolute and are turned into offsets from the
  // start.
  if (Param(P::VARNO) && S.absolute) {
    ci -= FromMicrometres(Saturated(su));
    cj -= FromMicrometres(Saturated(sv));
  }
  int32_t CI = ToMicrometres(ci), CJ = ToMicrometres(cj);
  double ciR = ToMicrometresReal(ci), cjR = ToMicrometresReal(cj);
  // Outside XY the second centre coordinate lies on Z, so ZINV flips it to match the negated Z
  // word.
  if (planeIndex != 0 && Param(P::ZINV)) {
    CJ = -CJ;
    cjR = -cjR;
  }
  const double W = S.absolute ? std::trunc(ToMicrometres(wWord) - posW) : ToMicrometres(wWord);
  const double A = S.absolute ? std::trunc(ToMicrometres(S.a4) - ReaderPosition.U) : ToMicrometres(S.a4);

  if (planeIndex == 0) {
    // An arc that is nearly a steep straight line is written as one.
    const double dx = 100 * std::fabs(std::trunc(ReaderPosition.X) - U);
    const double dy = 100 * std::fabs(std::trunc(ReaderPosition.Y) - V);
    const double dz = std::trunc(std::fabs(ReaderPosition.Z - W));
    const double aci = std::abs(CI), acj = std::abs(CJ);
    const bool far = dx > dy ? (aci > dx || acj > dx) : (acj > dy || aci > dy);
    if (dz > dx && dz > dy && far && !(dx == 0 && dy == 0)) {
      const int32_t Z = ToMicrometres(S.z), A4 = ToMicrometres(S.a4);
      Target t{U, V, Z, A4};
      if (S.axisMask == 15) {
        EmitAxesMove(U, V, Z, A4, 15);
      } else if (S.axisMask == 7) {
        EmitAxesMove(U, V, Z, ReaderPosition.U, 7);
        t.A = S.absolute ? Saturated(ReaderPosition.U) : 0;
      } else {
        EmitAxesMove(U, V, ReaderPosition.Z, ReaderPosition.U, S.axisMask);
        t.Z = S.absolute ? Saturated(ReaderPosition.Z) : 0;
        t.A = S.absolute ? Saturated(ReaderPosition.U) : 0;
      }
      UpdatePosition(t);
      CI = CJ = 0;
    }
  }

  if (CI != 0 || CJ != 0) {
    // a0 is the angle of the start seen from the centre (start minus centre is -CI, -CJ), kept in
    // 0 to 2π.
    double a0 = std::atan2(-static_cast<double>(CJ), -static_cast<double>(CI));
    if (a0 < 0) a0 += kTwoPi;
    double ex, ey;
    if (S.absolute) {
      ex = U - su - CI, ey = V - sv - CJ;
      if (ex == 0 && ey == 0) ey = 1;
    } else {
      ex = static_cast<double>(U) - CI, ey = static_cast<double>(V) - CJ;
    }
    double a1 = (ex == 0 && ey == 0) ? 0 : std::atan2(ey, ex);
    if (a1 < 0) a1 += kTwoPi;
    double s = a1 - a0;
    // A zero sweep becomes a full circle when the XY end word equals the previous line's, and
    // 0.0001 rad otherwise. G2 sweeps negative: a0 0 and a1 π/2 give -3π/2 for G2 and π/2 for G3.
    const bool sameEnd = S.endX == S.prevEndX && S.endY == S.prevEndY;
    const bool none = s == 0 || (S.inch && std::fabs(s) < 0.0002);
    if (S.motionG == 2) {
      if (none)
        s = sameEnd ? -kTwoPi : -0.0001;
      else if (s > 0)
        s -= kTwoPi;
    } else {
      if (none)
        s = sameEnd ? kTwoPi : 0.0001;
      else if (s < 0)
        s += kTwoPi;
    }
    const double rho = std::sqrt(ciR * ciR + cjR * cjR);
    const bool flat = W == 0 && A == 0;
    // Without third-axis or fourth-axis travel, EmitArc frames the segments with the centre in its
    // plane slots and -1 in the others; EmitArc(0, ...) closes the frame after the loop.
    if (flat) {
      switch (planeIndex) {
        case 0: EmitArc(ciR, cjR, -1.0, s, 1); break;
        case 1: EmitArc(ciR, -1.0, cjR, s, 1); break;
        default: EmitArc(-1.0, ciR, cjR, s, 1); break;
      }
    }
    // The chord length is the smaller of arcStep and a tenth of the larger centre offset, at least
    // 0.1 and at most the radius. With rho 10000 and arcStep 100, a quarter circle gives 158
    // segments.
    double len = S.arcStep;
    const double m = std::max(std::abs(CI), std::abs(CJ));
    if (m != 0 && 0.1 * m < S.arcStep) len = 0.1 * m;
    len = std::max(len, 0.1);
    len = std::min(len, rho);
    const double stepAngle = std::asin(len / rho);
    int64_t n = BoundedCount(std::ceil(std::fabs(s) / stepAngle), "arc");
    if (n < 1) n = 1;
    const double advW = W / static_cast<double>(n), advA = A / static_cast<double>(n);
    uint32_t mask = pl.planeMask;
    if (W != 0 && A != 0)
      mask = 15;
    else if (A != 0)
      mask = pl.fourthMask;
    else if (W != 0)
      mask = 7;
    // Points are rounded per segment. Incremental moves are differences of rounded points, so they
    // sum exactly to the last point, and W and A use differences of truncated totals for the same
    // reason.
    double prevU = -CI, prevV = -CJ;
    for (int64_t k = 1; k <= n && !JobLoadAbort; ++k) {
      const double angle = a0 + static_cast<double>(k) * s / static_cast<double>(n);
      const double pu = Rounded(rho * std::cos(angle)), pv = Rounded(rho * std::sin(angle));
      const double kd = static_cast<double>(k);
      if (S.absolute) {
        EmitPlaneMove(pl, su + CI + pu, sv + CJ + pv, posW + kd * advW, ReaderPosition.U + kd * advA, mask);
      } else {
        EmitPlaneMove(pl, pu - prevU, pv - prevV, std::trunc(kd * advW) - std::trunc((kd - 1) * advW),
                      std::trunc(kd * advA) - std::trunc((kd - 1) * advA), mask);
      }
      prevU = pu, prevV = pv;
    }
    // The position moves to the last rounded point. In the XY plane in absolute mode, X and Y are
    // snapped to U and V when they are off by exactly 1.
    posU += prevU + CI;
    posV += prevV + CJ;
    posW += W;
    ReaderPosition.U += A;
    if (planeIndex == 0 && S.absolute) {
      if (std::fabs(ReaderPosition.X - U) == 1) ReaderPosition.X = U;
      if (std::fabs(ReaderPosition.Y - V) == 1) ReaderPosition.Y = V;
    }
    if (flat) EmitArc(0, 0, 0, 0, 0);
  }
  if (!S.absolute) S.x = S.y = S.z = S.a4 = 0;
  S.r = 0;
}

// G28: to the point given in the line, then to the machine zero of each axis given.
void ReferenceReturn() {
  if (!(S.axisMask & 15)) return;
  PenUpMove();
  const Target t = Converted();
  ReaderPoint& p = ReaderPosition;
  const double ux = Param(P::UX), uy = Param(P::UY), uz = Param(P::UZ), u4 = Param(P::X4U);
  if (S.axisMask & 4) {
    if (S.absolute) {
      EmitAxesMove(p.X, p.Y, t.Z, p.U, 7);
      p.Z = t.Z;
      EmitAxesMove(p.X, p.Y, -uz, p.U, 4);
    } else {
      EmitAxesMove(0, 0, t.Z, 0, 4);
      p.Z += t.Z;
      EmitAxesMove(0, 0, -(uz + p.Z), 0, 4);
    }
  }
  const uint32_t xy = S.axisMask & 3;
  if (xy) {
    const double nx = xy & 1 ? t.X : 0, ny = xy & 2 ? t.Y : 0;
    if (S.absolute) {
      const double tx = xy & 1 ? nx : p.X, ty = xy & 2 ? ny : p.Y;
      EmitAxesMove(tx, ty, p.Z, p.U, xy);
      p.X = tx, p.Y = ty;
      EmitAxesMove(xy & 1 ? -ux : p.X, xy & 2 ? -uy : p.Y, p.Z, p.U, xy);
    } else {
      EmitAxesMove(nx, ny, 0, 0, xy);
      p.X += nx, p.Y += ny;
      EmitAxesMove(xy & 1 ? -(ux + p.X) : 0, xy & 2 ? -(uy + p.Y) : 0, 0, 0, xy);
    }
  }
  if (S.axisMask & 8) {
    if (S.absolute) {
      EmitAxesMove(p.X, p.Y, p.Z, t.A, 8);
      p.U = t.A;
      EmitAxesMove(p.X, p.Y, p.Z, -u4, 8);
    } else {
      EmitAxesMove(0, 0, 0, t.A, 8);
      p.U += t.A;
      EmitAxesMove(0, 0, 0, -(u4 + p.U), 8);
    }
  }
  S.x = S.y = S.z = S.a4 = 0;
}
}  // namespace

// Seconds to milliseconds, rounded half away from zero: 1.5 gives 1500.
int32_t DwellMilliseconds(double seconds) { return Rounded(seconds * 1000.0); }

int64_t GCodeSegmentLimit() { return segmentLimitForTest > 0 ? segmentLimitForTest : kGCodeMaxSegments; }
void SetGCodeSegmentLimitForTest(int64_t limit) { segmentLimitForTest = limit; }

// The start is taken in micrometres and the end in word units. INVDINR flips the sign of R. ci and
// cj come back relative to the start, or 0 on error or zero chord.
void ArcCentreFromRadius(double endU, double endV, double startU, double startV, double& ci, double& cj) {
  double r = S.r;
  if (Param(P::INVDINR)) r = -r;
  const double su = FromMicrometres(Saturated(std::trunc(startU)));
  const double sv = FromMicrometres(Saturated(std::trunc(startV)));
  const double du = endU - su, dv = endV - sv;
  const double d = std::sqrt(du * du + dv * dv);
  ci = cj = 0;
  // A radius just below half the chord (between d/2.04 and d/2) becomes a semicircle: with d 10, r
  // 4.95 becomes 5. Anything smaller beyond 1e-6 shows error 15 and aborts.
  if (2 * std::fabs(r) < d && 2.04 * std::fabs(r) > d) r = std::copysign(d / 2, r);
  if (2 * std::fabs(r) + 0.000001 < d) {
    ShowError(15, JobSourceLine);
    JobLoadAbort = 1;
    return;
  }
  // Start and end in one point give no chord to place a centre on.
  if (d == 0 || !std::isfinite(d)) return;
  const double h = std::sqrt(std::max(0.0, r * r - (d / 2) * (d / 2)));
  // The centre sits on the chord's perpendicular bisector, at distance h. G2 with positive R and
  // G3 with negative R take the +(-dv, du) side, and the other cases take the opposite side.
  // Example: from (0,0) to (10,0) with R 5 gives h 0 and ci 5.
  const bool left = (S.motionG == 2) == (r > 0);
  const double side = left ? 1.0 : -1.0;
  const double mu = su + du / 2, mv = sv + dv / 2;
  const double cu = mu + side * h * (-dv / d), cv = mv + side * h * (du / d);
  ci = cu - su;
  cj = cv - sv;
}

void GCodeMotion() {
  // The end point is in word units, summed in incremental mode. The previous end lets ArcMove tell
  // a full circle from a zero sweep.
  S.prevEndX = S.endX;
  S.prevEndY = S.endY;
  if (S.absolute) {
    S.endX = S.x;
    S.endY = S.y;
  } else {
    S.endX += S.x;
    S.endY += S.y;
  }
  // G92 with a fourth-axis word while printing records the current U in millimetres as the offset
  // that WordPass adds; G92 itself is not dispatched.
  if (Printing3DActive && S.motionG == 92 && (S.axisMask & 8)) S.extruderOffset = ReaderPosition.U * 0.001;
  switch (S.motionG) {
    case 80:
      // G80 turns the R word into the Z target, switches to G0, clears the cycle memory and makes
      // a rapid move.
      S.z = S.r;
      S.motionG = 0;
      S.r = 0;
      S.cycleR = S.cycleK = S.cycleP = 0;
      StraightMove(false);
      break;
    case 81: case 82: Drill(false); break;
    case 83: Drill(true); break;
    case 0: StraightMove(false); break;
    case 1: StraightMove(true); break;
    case 2: case 3: ArcMove(); break;
    case 28: ReferenceReturn(); break;
    default: break;
  }
}
