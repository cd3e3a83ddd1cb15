#pragma once
#include <cstdint>

// The tangential-knife technology is the active one (the technology page and the host
// command sequencer set it).
extern uint8_t TangentialInUse;
// The dispensing technology is the active one.
extern uint8_t DispensingInUse;
// The torch-height control is the active technology.
extern uint8_t ThcInUse;
