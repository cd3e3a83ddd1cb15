#pragma once
#include <cstdint>

// The control core's frame: its start, its cyclic step, its shutdown and its connection
// states.

// Starts the core and the link; run by vk_comm_open on the user-interface thread.
void InitFunc();
// One cycle: 1 a full cycle, 0 a service cycle (no output-port update, no mode
// interpreter), so that an interpreter waiting inside the block ring is never re-entered.
void CoreCycle(int full);
// Outputs off, link closed, core log closed; run by vk_comm_close.
void CoreShutdown();
// 0 start, 10 controller found, 11 none found, 13 device error, 14 link watchdog.
void SetCoreConnectionState(int32_t code);
