#pragma once
#include <cstdint>

class QString;

// The run's progress from the controller's executed-command count over the job's total.
void ShowJobProgress(int32_t ignored, int32_t total);
// Into the left job panel's label while that panel is shown, else into the run dialog's.
void ShowJobProgressText(const QString& text);
