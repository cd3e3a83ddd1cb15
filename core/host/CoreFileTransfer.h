#pragma once
#include <cstdint>

// Set while a core-file transfer runs; the command channel then protocols nothing.
extern uint8_t CoreFileTransferActive;

// Set when a transfer is to end on its abort path.
extern uint8_t CoreFileTransferCancelled;

// One step of the core-file transfer (program states 19 and 20); pops its state when done.
void RunCoreFileTransfer();
// Moves the transfer to its abort path, which ends it at its next step.
void CancelCoreFileTransfer();
