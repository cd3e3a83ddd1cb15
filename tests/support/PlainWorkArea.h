#pragma once
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace qvtest {
// Area 0..400 x 0..300 mm, Z -50..50; table -10..500 x -10..400, Z -60..60; zero Z 10 mm,
// safety height 5 mm.
inline void SetPlainWorkArea() {
  ParamTable[P::MX].value = 400000;
  ParamTable[P::MY].value = 300000;
  ParamTable[P::MZ].value = 50000;
  ParamTable[P::NZ].value = -50000;
  ParamTable[P::ABMX].value = 500000;
  ParamTable[P::ABMY].value = 400000;
  ParamTable[P::ABMZ].value = 60000;
  ParamTable[P::ABNX].value = ParamTable[P::ABNY].value = -10000;
  ParamTable[P::ABNZ].value = -60000;
  ParamTable[P::UZ].value = 10000;
  ParamTable[P::TLIFT].value = 5000;
}
}  // namespace qvtest
