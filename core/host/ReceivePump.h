#pragma once
#include <cstdint>

// The host receive side: keep-alive, offline detection, reading and parsing of the
// controller's replies, events and positions. Run by every heartbeat before the dispatcher.
void ReceivePump();

// The last reply line, filtered, with its CR.
const char* LastReplyLine();

// Closes the error box when it is the current state; otherwise asks the sequencer for the
// connection check (CommandOp 2, program state 5 pushed).
void StartConnectionCheck();

// Protocol line "#%02d" for an event byte.
void LogEventByte(int32_t n);

// Empties the ring, the collectors and the reply line (tests and channel set-up).
void ResetReceiveSide();
