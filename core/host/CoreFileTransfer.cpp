#include "core/host/CoreFileTransfer.h"

#include "app/ProgramStateStack.h"

uint8_t CoreFileTransferActive = 0;
uint8_t CoreFileTransferCancelled = 0;

// The transfer itself comes with its own issue; until then a transfer that was pushed has
// nothing to move and is done at its first step.
void RunCoreFileTransfer() {
  CoreFileTransferActive = 0;
  CoreFileTransferCancelled = 0;
  ZustandOp(POP, 0);
}

void CancelCoreFileTransfer() { CoreFileTransferCancelled = 1; }
