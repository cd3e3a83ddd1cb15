/*
 * Adapts the lead period of the next move at a corner, either from the corner's radius
 * (CornerRadiusSpeed) or from a tangential turn (TangentialCornerSpeed). Each adaptation keeps its
 * own CornerMemory between calls: the previous move's final period, plus flags and counters. These
 * decide whether a period change is taken now, held back for some moves or ignored. Both functions
 * write MoveState.leadPeriod and record the entry period in PlannerState. When a period was
 * chosen, they also rescale MoveState.vectorSpeed by entry period / new period.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/PlannerState.h"
#include "core/engine/SpeedPlanning.h"

namespace {
// The memory of one corner adaptation between moves.
struct CornerMemory {
  uint32_t previous = 1;  // A: the previous move's final period
  // tight and wide count corners in a row below RMIN or above RMAX. countUp and countDown count
  // the moves for which a change has been held back.
  int32_t tight = 0;
  int32_t wide = 0;
  int32_t pendingUp = 0;  // two-step rule, speeding up (W < A)
  int32_t pendingDown = 0;
  int32_t countUp = 0;
  int32_t countDown = 0;
  int32_t firstSegment = 1;
  // Holds the last three computed radii, which are averaged for corners without an arc radius.
  int32_t smoothing[3] = {0, 0, 0};
  int smoothingFill = 0;  // 0: empty
};
CornerMemory radius;
CornerMemory tangential;

void AllFlags(CornerMemory& m, int32_t v) {
  m.tight = m.wide = m.pendingUp = m.pendingDown = v;
}

int32_t Saturate(double v) {
  // NaN, for which v == v is false, saturates to INT32_MAX in the same way as an overflowing
  // value.
  if (!(v == v)) return INT32_MAX;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Clamps a period into 1..0xFFFFFFFF.
uint32_t Positive(int64_t v) { return v < 1 ? 1u : (v > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(v)); }

// The speed-change rule that both adaptations share: a large change is taken only on the
// second move in a row, a medium one after the hold count, a small one not at all.
void Hysteresis(CornerMemory& m, uint32_t target) {
  const uint32_t a = m.previous;
  const uint32_t hi = target > a ? target : a;
  const uint32_t lo = target > a ? a : target;
  // r is the larger period divided by the smaller, in 128ths. For example, A = 100 and target =
  // 150 give 128·150/100 = 192, which is then compared with SpeedChangeHigh and SpeedChangeLow.
  const int64_t r = 128LL * hi / (lo > 0 ? lo : 1);
  // A shorter target period means a higher speed, so up is target < A. Each direction keeps its
  // own pending flag and counter.
  const bool up = target < a;
  int32_t& pending = up ? m.pendingUp : m.pendingDown;
  int32_t& counter = up ? m.countUp : m.countDown;
  uint32_t& period = MoveState.leadPeriod;
  if (r > SpeedChangeHigh) {
    if (pending == 1) {
      // A large change that is taken only raises the period toward the target; it never shortens
      // the period already set.
      if (target > period) period = target;
      pending = 0;
    } else {
      pending = 1;
      // On the first large change, the move keeps the previous period A, and the flag waits for
      // the next move.
      period = a;
    }
    ++counter;
  } else if (r > SpeedChangeLow) {
    // A medium change is taken once the counter reaches SpeedChangeHoldCount; until then, A is
    // kept.
    if (counter == SpeedChangeHoldCount) {
      if (target > period) period = target;
      counter = 0;
    } else {
      period = a;
      ++counter;
    }
  } else {
    period = a;
    counter = 0;
  }
  // A change in one direction clears the other direction's state, so holds count only moves in a
  // row that change the same way.
  if (up) {
    m.pendingDown = 0;
    m.countDown = 0;
  } else {
    m.pendingUp = 0;
    m.countUp = 0;
  }
}

int32_t HalfSegment(int32_t a, int32_t b) {
  // factor2 is computed only while it is 0. The half segment is leadDistance·factor2/2000.
  if (PlannerState.factor2 == 0) PlannerState.factor2 = VectorSpeedFactor2(a, b);
  return static_cast<int32_t>(static_cast<int64_t>(PlannerState.leadDistance) * PlannerState.factor2 / 2000);
}

// Remembers the chosen period as A for the next corner. When a period was chosen and it differs
// from the entry period, vectorSpeed is scaled by entry/new; for example, entry 200 and new 400
// halve it.
void Finish(CornerMemory& m, bool noted, uint32_t entry) {
  m.previous = MoveState.leadPeriod;
  if (noted && entry != MoveState.leadPeriod && MoveState.leadPeriod > 0)
    MoveState.vectorSpeed =
        static_cast<int32_t>(static_cast<int64_t>(MoveState.vectorSpeed) * entry / MoveState.leadPeriod);
}

// Avoids a division by a radius span of 0 in the formulas below.
int32_t RadiusSpan() { return PlannerState.radiusSpan != 0 ? PlannerState.radiusSpan : 1; }

// A corner wider than RMAX: one in a row keeps the previous period, the next lets it go.
void WideCorner(CornerMemory& m) {
  if (m.wide == 1) {
    m.wide = 0;
    m.countUp = 0;
  } else {
    ++m.wide;
    MoveState.leadPeriod = m.previous;
    ++m.countUp;
  }
  m.tight = m.pendingUp = m.pendingDown = 0;
  m.countDown = 0;
}

// A corner tighter than RMIN that is not slowed for yet keeps the previous period.
void HoldTightCorner(CornerMemory& m) {
  ++m.tight;
  MoveState.leadPeriod = m.previous;
  ++m.countDown;
}

void EndTightCorner(CornerMemory& m) {
  m.wide = m.pendingUp = m.pendingDown = 0;
  m.countUp = 0;
}

}  // namespace

void CornerRadiusSpeed(int32_t a, int32_t b, int reset) {
  CornerMemory& m = radius;
  if (reset) {
    m = CornerMemory{};
    return;
  }
  PlannerState.entryPeriod = MoveState.leadPeriod;
  // After a brake, all flags are set to 1, so the next corner of any kind acts at once instead of
  // being held back.
  if (IsBraked()) {
    AllFlags(m, 1);
    m.countUp = m.countDown = 0;
    m.firstSegment = 1;
    m.smoothingFill = 0;
  }
  bool noted = false;
  uint32_t entry = 0;
  const int32_t rmin = CoreParamValue(CP_RMIN);
  const int32_t rmax = CoreParamValue(CP_RMAX);
  const int32_t sdauer = LeadStartPeriod();
  // With both arguments 0 there is no corner to adapt. The flags are set, the average is emptied,
  // and the period stays as it is.
  if (a == 0 && b == 0) {
    m.countUp = m.countDown = 0;
    AllFlags(m, 1);
    m.smoothingFill = 0;
    Finish(m, noted, entry);
    return;
  }
  const int32_t h = HalfSegment(a, b);
  noted = true;
  entry = MoveState.leadPeriod;
  // A half segment of at least RMAX/16 skips the adaptation and clears the flags, so holds start
  // from scratch; for example, RMAX 16000 gives a cut-off of 1000.
  if (h >= (rmax >> 4)) {
    AllFlags(m, 0);
    m.countUp = m.countDown = 0;
    m.smoothingFill = 0;
    Finish(m, noted, entry);
    return;
  }
  int32_t r;
  if (MoveState.ArcRadius > 0) {
    r = MoveState.ArcRadius;
  } else {
    const double angle = MoveState.turnAngle;
    r = angle == 0.0 ? Saturate(2.0 * rmax)
                     : Saturate(std::fabs(2.0 * std::trunc(h / std::cos((M_PI - angle) * 0.5))));
    // An empty average fills all three slots with r. Later corners use the mean of the last three
    // radii, so 300, 600 and 900 give 600.
    if (m.smoothingFill == 0) {
      m.smoothing[0] = m.smoothing[1] = m.smoothing[2] = r;
      m.smoothingFill = 3;
    } else {
      m.smoothing[0] = m.smoothing[1];
      m.smoothing[1] = m.smoothing[2];
      m.smoothing[2] = r;
      r = static_cast<int32_t>((static_cast<int64_t>(m.smoothing[0]) + m.smoothing[1] + m.smoothing[2]) / 3);
    }
  }
  // For a tight corner with tight already at 1, the period becomes the start period sdauer.
  // Otherwise HoldTightCorner keeps the previous period and raises tight.
  if (r < rmin) {
    if (m.tight == 1) {
      MoveState.leadPeriod = static_cast<uint32_t>(sdauer);
      m.tight = 0;
      m.countDown = 0;
    } else {
      HoldTightCorner(m);
    }
    EndTightCorner(m);
    m.firstSegment = 0;
  } else if (r > rmax) {
    WideCorner(m);
    m.firstSegment = 0;
    m.smoothingFill = 0;
  } else {
    // Between RMIN and RMAX, w starts at 1e6/sdauer when r = RMIN and changes by rateSpan per
    // RadiusSpan of radius. The target period is 1e6/w, and a w of 0 or below is taken as 1. For
    // example, sdauer 1000 at r = RMIN gives w 1000 and target 1000.
    const int64_t w = 1000000 / (sdauer > 0 ? sdauer : 1) -
                      static_cast<int64_t>(r - rmin) * PlannerState.rateSpan / RadiusSpan();
    const uint32_t target = Positive(1000000 / (w > 0 ? w : 1));
    // The first segment after a brake or reset takes the target directly; later segments go
    // through Hysteresis.
    if (m.firstSegment) {
      MoveState.leadPeriod = target;
      m.firstSegment = 0;
    } else {
      Hysteresis(m, target);
    }
    m.tight = m.wide = 0;
  }
  Finish(m, noted, entry);
}

void TangentialCornerSpeed(int32_t a, int32_t b, int32_t c, int reset) {
  CornerMemory& m = tangential;
  if (reset) {
    m = CornerMemory{};
    return;
  }
  PlannerState.entryPeriod = MoveState.leadPeriod;
  bool noted = false;
  uint32_t entry = 0;
  if (IsBraked()) AllFlags(m, 1);
  // No turn (c == 0), an M2TZ of 0 or below, or NoStartPause skips the adaptation and sets the
  // flags to 1.
  if (c == 0 || CoreParamValue(CP_M2TZ) <= 0 || NoStartPause) {
    m.countUp = m.countDown = 0;
    AllFlags(m, 1);
    Finish(m, noted, entry);
    return;
  }
  const int32_t rmin = CoreParamValue(CP_RMIN);
  const int32_t rmax = CoreParamValue(CP_RMAX);
  const int32_t sdauer = LeadStartPeriod();
  const int32_t h = HalfSegment(a, b);
  noted = true;
  entry = MoveState.leadPeriod;
  // The cut-off here is RMAX/4, four times the RMAX/16 used by the radius adaptation.
  if (h >= (rmax >> 2)) {
    AllFlags(m, 0);
    m.countUp = m.countDown = 0;
    Finish(m, noted, entry);
    return;
  }
  const double angle = c * ZTurnConstant;
  // The turn c becomes an angle through ZTurnConstant. Unlike the radius adaptation, the radius is
  // neither doubled nor averaged, and c giving angle 0 means RMAX + 1, a wide corner.
  const int32_t r = angle == 0.0 ? rmax + 1 : Saturate(std::fabs(std::trunc(h / std::cos((M_PI - angle) * 0.5))));
  if (r < rmin) {
    if (m.tight == 1) {
      // On the second tight corner in a row, the period becomes RST times the interpolated period,
      // capped at 13000. It is applied only if it is longer than the current period.
      int64_t p = static_cast<int64_t>(CoreParamValue(CP_RST)) *
                  (sdauer - static_cast<int64_t>(r - rmin) * PlannerState.span / RadiusSpan());
      if (p > 13000) p = 13000;
      if (p > static_cast<int64_t>(MoveState.leadPeriod)) MoveState.leadPeriod = static_cast<uint32_t>(p);
      m.tight = 0;
      m.countDown = 0;
    } else {
      HoldTightCorner(m);
    }
    EndTightCorner(m);
  } else if (r > rmax) {
    WideCorner(m);
  } else {
    // Between RMIN and RMAX, the period starts at sdauer and changes by span per RadiusSpan of
    // radius. It always goes through Hysteresis, with no first-segment shortcut.
    const int64_t w = sdauer - static_cast<int64_t>(r - rmin) * PlannerState.span / RadiusSpan();
    Hysteresis(m, Positive(w));
    m.tight = m.wide = 0;
  }
  Finish(m, noted, entry);
}

void ResetCornerPlanning() {
  // Each call passes reset = 1, which restores the default memory and returns before MoveState or
  // PlannerState is touched.
  TangentialCornerSpeed(0, 0, 0, 1);
  CornerRadiusSpeed(0, 0, 1);
  AxisJumpLimit(0, 0, 0, 1);
}
