#pragma once
#include <cstdint>

// Set by the About box when it reveals the system parameter page; the status dialog then
// shows its buffer-underrun row.
extern uint8_t SystemPageUnlocked;
