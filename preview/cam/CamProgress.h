#pragma once
#include <cstdint>

// The result rows of the 2D-CAM dialog. kind 0 with value 0 resets them; kinds 1..9 open the
// next row with the kind's caption; kind 0 with another value shows it in the current row
// (-1 shows the "done" text). Nothing happens while the dialog does not exist.
void ShowCamProgress(int32_t kind, int32_t value);
