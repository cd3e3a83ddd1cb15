#include <cstdint>
#include <cstdlib>

#include "core/engine/AxisScaling.h"
#include "core/engine/MoveState.h"
#include "core/engine/PlannerState.h"
#include "core/engine/SpeedPlanning.h"

PlannerStateData PlannerState;

namespace {
// Lower bound of each ratio band (per mille) and its factor, 1000 * sqrt(1 + 1/r^2) for the
// band's upper ratio bound r; at or below 1000 the factor is 1414.
struct FactorBand {
  int32_t from;
  int32_t factor;
};
constexpr FactorBand kBands[] = {
    {5001, 1000}, {3572, 1019}, {2858, 1038}, {2440, 1059}, {2175, 1080}, {1962, 1100}, {1819, 1122},
    {1696, 1141}, {1588, 1161}, {1516, 1181}, {1430, 1198}, {1371, 1220}, {1300, 1238}, {1251, 1262},
    {1206, 1280}, {1164, 1299}, {1125, 1318}, {1088, 1338}, {1054, 1358}, {1021, 1379}, {1001, 1400},
};

// The ratio of the larger to the smaller scaled distance; a smaller distance that scales to
// 0 counts as an infinite ratio (the other axis alone sets the path speed).
int64_t Ratio(int64_t larger, int64_t smaller) {
  if (smaller <= 0) return INT64_MAX;
  return larger * 1000 / smaller;
}

// Two scaled distances sa, sb of the raw distances a, b: the factor, and the leading
// distance (ties lead with b).
int32_t PairFactor(int32_t a, int32_t b, int64_t sa, int64_t sb, int32_t& lead) {
  if (a == 0 || b == 0) {
    lead = a != 0 ? a : b;
    return 1000;
  }
  if (sa > sb) {
    lead = a;
    return VectorFactorOfRatio(Ratio(sa, sb));
  }
  lead = b;
  return VectorFactorOfRatio(Ratio(sb, sa));
}

int64_t Scaled(int32_t v, int axis) { return std::llabs(static_cast<int64_t>(AxisScale(v, axis))); }
}  // namespace

int32_t VectorFactorOfRatio(int64_t ratio) {
  for (const FactorBand& b : kBands)
    if (ratio >= b.from) return b.factor;
  return 1414;
}

int32_t VectorSpeedFactor2(int32_t a, int32_t b) {
  int32_t lead = 0;
  const int32_t f = PairFactor(a, b, Scaled(a, 0), Scaled(b, 1), lead);
  PlannerState.leadDistance = lead;
  return f;
}

int32_t VectorSpeedFactor3(int32_t a, int32_t b, int32_t c) {
  const int zeros = (a == 0) + (b == 0) + (c == 0);
  const int64_t sa = Scaled(a, 0), sb = Scaled(b, 1), sc = Scaled(c, 2);
  int32_t lead = 0;
  int32_t f = 1000;
  if (zeros >= 2) {
    lead = a != 0 ? a : (b != 0 ? b : c);
  } else if (zeros == 1) {
    if (a == 0)
      f = PairFactor(b, c, sb, sc, lead);
    else if (b == 0)
      f = PairFactor(a, c, sa, sc, lead);
    else
      f = PairFactor(a, b, sa, sb, lead);
  } else {
    // The larger of a and b leads the pair (ties to b); then the pair's leader against c.
    const bool aLeads = sa > sb;
    const int64_t leader = aLeads ? sa : sb;
    const int64_t n = aLeads ? Ratio(sa, sb) : Ratio(sb, sa);
    lead = aLeads ? a : b;
    int64_t m;
    if (sc < leader) {
      m = Ratio(leader, sc);
    } else {
      m = Ratio(sc, leader);
      lead = c;
    }
    f = static_cast<int32_t>(static_cast<int64_t>(VectorFactorOfRatio(n)) * VectorFactorOfRatio(m) / 1000);
  }
  PlannerState.leadDistance = lead;
  return f;
}

void ApplyVectorFactor2(int32_t a, int32_t b) {
  if (PlannerState.factor2 == 0) PlannerState.factor2 = VectorSpeedFactor2(a, b);
  MoveState.leadPeriod =
      static_cast<uint32_t>(static_cast<uint64_t>(MoveState.leadPeriod) * PlannerState.factor2 / 1000);
}

void ApplyVectorFactor3(int32_t a, int32_t b, int32_t c) {
  if (PlannerState.factor3 == 0) PlannerState.factor3 = VectorSpeedFactor3(a, b, c);
  MoveState.leadPeriod =
      static_cast<uint32_t>(static_cast<uint64_t>(MoveState.leadPeriod) * PlannerState.factor3 / 1000);
}

void ClearVectorFactorCache() {
  PlannerState.factor2 = 0;
  PlannerState.factor3 = 0;
}

int32_t VectorLeadDistance() { return PlannerState.leadDistance; }

uint32_t ClampStepPeriod(int64_t period) {
  if (period < 12) return 12;
  if (period > 65500) return 65500;
  return static_cast<uint32_t>(period);
}
