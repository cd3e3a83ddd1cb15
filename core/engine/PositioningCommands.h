#pragma once
#include <cstdint>

// The interpreter of core mode 1: "$" lines move the axes point to point (micrometres,
// steps, or until the probe input trips), home them against their reference switches, set
// the output byte and the spindle value, reset positions, brake, stop and wait. The motion
// they start runs as a small state machine, one step per core cycle.

// Positioning states: 0 idle, 1 brake, 2 wait for standstill, 4 move running, 5..17 the
// homing sequence (5 next axis, 6 approach, 7 wait after braking on the switch, 8/9 search
// back, 10/11 leave the switch, 12 settle, 14..16 reference offset, 17 finish the axis),
// and kPositioningWaitState while a "$W" line waits for its time.
constexpr int32_t kPositioningWaitState = 20;

void InterpretPositioningCommands();
// Run when the core mode leaves 1 and at the core start.
void LeavePositioningMode();
// Run when the core mode becomes 1.
void EnterPositioningMode();
int32_t GetPositioningState();
