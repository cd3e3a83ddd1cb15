#pragma once
#include <cstdint>
#include <string>

// Moving one of the four core files of a controller that runs its own core between the
// controller and the exchange file beside the program (QUORVEX.CCC), in hexadecimal lines
// with a 16-bit sum and ACK/NAK handshakes; program state 19 fetches, 20 sends.

// 0..3 fetch SYS, PLO, AWL, STR; 10..13 send them; 21..23 remove PLO, AWL, STR ("L").
extern int32_t CoreFileTransferKind;
// 1 done, 2 exchange file not created, 3 file not present, 4 time-out or error,
// 5 five repetitions failed, 6 stopped by the user.
extern int32_t CoreFileTransferResult;
// The sub-state, 200 while idle.
extern int32_t CoreFileTransferState;
// Set while data moves: the command channel then protocols nothing and the receive side
// frames comma lines and keeps the connection without keep-alives.
extern uint8_t CoreFileTransferActive;

// One step; pops its program state when done.
void RunCoreFileTransfer();
// The modal box shown while the heartbeat runs the transfer; returns when it has closed.
void RunCoreFileTransferDialog();
// The stop action of the box: the transfer ends with result 6.
void CancelCoreFileTransfer();
// Ends the transfer with result 4 once the sub-state has not changed for more than
// limitMs; a limit of 0 or less only remembers the sub-state and the time.
void TransferWatchdog(int32_t limitMs);

// A hexadecimal digit's value (either case); anything else reads as 0.
int HexNibble(char c);
// The upper-case digit of the low four bits.
char NibbleHex(int value);

// The exchange file: the program's file name with the extension CCC.
std::string CoreFileExchangeName();
