#pragma once
#include <cstdint>

// The fixed key codes of the USB keypads (KeyCodeTable 100..128) for a keypad kind.
void SetUsbKeypadKeyCodes(int32_t keypadKind);
