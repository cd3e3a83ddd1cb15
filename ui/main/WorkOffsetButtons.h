#pragma once
#include <cstdint>

// Shows work offset n (0..5 for G54..G59, 6 for G53) on the work-offset buttons of the
// classic main window, the touch window and the manual dialog: the captions "G54".."G59" or
// "G53", and for 0..5 the offset's own button shown in front. Other values change nothing.
void ShowWorkOffsetButtons(int32_t n);
