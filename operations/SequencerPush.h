#pragma once
#include <cstdint>

// Hands an operation to the host command sequencer (program state 5). Pushing state 5 while
// it is current would reset the running sequencer and cut its transfer in the middle, so the
// request then waits until the sequencer has popped.
void PushCommandOp(int32_t op);
// The heartbeat's check of a waiting request: pushes it once state 5 is no longer current.
void ServePendingCommandOp();
// The operation waiting for the sequencer, 0 for none.
extern int32_t PendingCommandOp;
