#pragma once
#include <cstdint>

#include "settings/RegistryValues.h"

// A second copy of the operating counters TOpTime..TDoSt under a key and names of their
// own, so that a counter survives when one copy is deleted or lowered by hand. Works also
// under "-reg".

// Stores the counter of id 900..907; another id stores nothing. True when the key opened
// and the value was stored.
bool WriteCounterMirror(RegValueId id, int32_t longValue);

// Reads the mirrored counter into *longPlace. A missing or unreadable value gives 0 and
// false; a missing key (or an id without a mirror value) leaves the place as it was.
bool ReadCounterMirror(RegValueId id, int32_t* longPlace);
