#pragma once
#include <cstdint>

// The virtual key last tested for menu shortcuts; the start and reference commands log
// whether they came from F3 / F8 and clear it.
extern int32_t LastShortCutKey;
// The keypad's modifiers as its event codes report them.
extern uint8_t KeyAltDown, KeyShiftDown;
// Changed parameters go to the controller at once (the zero point taken by Ctrl+N).
extern uint8_t ParamAutoTransfer;
