#pragma once
#include <cstdint>

// The planner's state kept between calls, shared by its files (not used outside them).
struct PlannerStateData {
  int32_t factor2 = 0;          // cached two-axis vector factor, 0 = not computed for this move
  int32_t factor3 = 0;          // cached three-axis vector factor
  int32_t leadDistance = 0;     // leading distance of the last factor computation
  uint32_t entryPeriod = 0;     // period on entry to the corner adaptations, 0 = none pending
  // Corner parameters of the leading axis from the last profile selection.
  int32_t span = 0;             // sdauer - mdauer
  int32_t rateSpan = 0;         // 1000000 / sdauer - 1000000 / period
  int32_t radiusSpan = 0;       // RMAX - RMIN
  int32_t jumpLimit[3] = {0, 0, 0};
  int32_t lastDirectionNegative[4] = {0, 0, 0, 0};  // backlash: last direction of each axis
};
extern PlannerStateData PlannerState;

// The leading axis' sdauer, for the adaptations.
int32_t LeadStartPeriod();
