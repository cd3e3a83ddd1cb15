#include "core/host/ReceivePump.h"

// The receive side comes with its own issue; until then a beat has no replies to take.
void ReceivePump() {}
