#pragma once
#include <functional>

// The Shift key is held down at this moment (the keyboard state, not a key event). Tests
// replace the probe; nullptr puts the keyboard back.
bool ShiftKeyHeld();
void SetShiftKeyProbe(std::function<bool()> probe);
