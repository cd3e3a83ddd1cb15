#pragma once
#include <cstdint>

// The core's side of the reply stream: what the core says to the host besides query
// replies and error replies.

// A single event byte (1..11), written to the core log first as two digits.
void SendEventByte(uint8_t byte);
// An input event line "=%03d\r".
void SendInputEvent(int number);
// The acknowledgement of a command without data: a single CR.
void SendAcknowledge();

// The event numbers of an input's rising and falling edge (falling = rising + 256).
struct InputEventCode {
  int input;
  int rising;
  constexpr int falling() const { return rising + 256; }
};
