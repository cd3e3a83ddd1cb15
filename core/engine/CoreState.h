#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// The control core's own state: its command mode, its connection state and the motion
// flags that its checks and interpreters share. Everything but the atomics is touched only
// inside the core (its start, its cycle under the core lock, its shutdown).

// 0 parameter commands, 1 positioning commands, 2 job stream, 4 direct commands.
extern int32_t CoreMode;
// 0: replies are dropped and the link's timer work does not run; 1: replies pass (while a
// connection error is reported); 2: replies pass and the link runs. Read on every thread.
extern std::atomic<int32_t> CoreLinkMode;
extern int32_t CoreConnectionState;
// The last error raised by the cycle's own checks; 0 while no motion is pending.
extern int32_t LastCoreError;
extern uint8_t BrakeRequest;
extern uint8_t StopRequest;
extern uint8_t CoreHomed;
extern uint8_t HomingActive;
// Direction bits of the homing move, laid out like LimitSwitchBits.
extern uint8_t HomingDirections;
// 0, or 1 when the link reports a USB time-out, then 2 and 3. Set by the link.
extern std::atomic<int32_t> UsbTimeoutState;
// The version text the core answers and writes to its log at start.
extern std::string CoreVersionText;

// "X", "Y", "Z", "U" in either case give 0..3, every other character 10.
int AxisIndexOfLetter(int letter);
// 0..3 give 'X', 'Y', 'Z', 'U', anything else '?'.
char AxisLetterOfIndex(int index);
