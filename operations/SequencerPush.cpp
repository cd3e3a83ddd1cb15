/*
 * Hands an operation to the sequencer state, or keeps it while that state is current; a later
 * waiting request replaces an earlier one.
 */
#include "operations/SequencerPush.h"

#include "app/ProgramStateStack.h"
#include "operations/CommandSequencer.h"

int32_t PendingCommandOp = 0;

void PushCommandOp(int32_t op) {
  if (CurrentZustand == ZsCommand) {
    PendingCommandOp = op;
    return;
  }
  CommandOp = op;
  ZustandOp(PUSH, ZsCommand);
}

void ServePendingCommandOp() {
  if (PendingCommandOp == 0 || CurrentZustand == ZsCommand) return;
  const int32_t op = PendingCommandOp;
  PendingCommandOp = 0;
  PushCommandOp(op);
}
