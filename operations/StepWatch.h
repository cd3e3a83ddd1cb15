#pragma once
#include <cstdint>

#include "app/ProgramGlobals.h"

// The time-out of a state machine's waiting step: a step that stays longer than its limit
// has waited in vain. A call with another step, or with a limit of 0 or less, starts the
// count again.
struct StepWatch {
  int32_t state = -1;
  int32_t since = 0;
  // True once when the limit has passed; the count then starts again.
  bool Expired(int32_t current, int32_t limit) {
    if (current == state && limit > 0) {
      if (since + limit >= Tick) return false;
    } else {
      state = current;
      since = Tick;
      return false;
    }
    since = Tick;
    return true;
  }
};
