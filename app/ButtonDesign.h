#pragma once
#include <cstdint>

// The dialogs show their commands as picture buttons (else as plain buttons).
extern uint8_t GraphicButtonDesign;
