/*
 * Compares the reported X/Y position with the tool-length sensor place and the changer places held
 * in the parameter table. A point counts as near when it is under 500 units away on both axes.
 */
#include "run/ToolPlaces.h"

#include <cstdint>
#include <cstdlib>

#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/ToolCount.h"

namespace {
bool Near(int32_t x, int32_t y) {
  // The differences are taken in 64 bits, so widely apart values cannot overflow.
  const int64_t dx = int64_t{ReportedPosition[RepX]} - x, dy = int64_t{ReportedPosition[RepY]} - y;
  return std::llabs(dx) < 500 && std::llabs(dy) < 500;
}
}  // namespace

bool AwayFromLengthSensor() { return !Near(ParamTable[P::WLENX].value, ParamTable[P::WLENY].value); }

bool AwayFromChangerPositions() {
  // At most 30 places are checked; a place with X or Y zero counts as unset and is skipped.
  for (int i = 0; i < ToolCount && i < 30; ++i) {
    const int32_t x = ParamTable[P::WWX1 + i].value, y = ParamTable[P::WWY1 + i].value;
    if (x != 0 && y != 0 && Near(x, y)) return false;
  }
  return true;
}
