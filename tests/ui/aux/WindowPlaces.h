#pragma once
#include <algorithm>
#include <cstdint>

#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/ScreenCheck.h"

// A screen of 1920 × 1080 that the settings already know, so that stored window edges on it
// are taken.
inline void UseKnownScreen() {
  const int32_t screen[6] = {1920, 1080, 1920, 1080, 0, 0};
  std::copy(screen, screen + 6, ScreenMetrics);
  SavedScreenLayout = {1920, 1080, 0, 0};
  ScreenLayoutChanged = false;
  ParamTable[P::WINDOWRES].value = 0;
}

// A stored number, -1 when there is none.
inline int32_t RegNumber(RegValueId id) {
  int32_t v = -1;
  return RegReadValue(id, &v, nullptr, static_cast<char*>(nullptr), 0) ? v : -1;
}
