#pragma once
#include <QString>
#include <cstdint>

// Shows work offset n (0..5 for G54..G59, 6 for G53) on the work-offset buttons of the
// classic main window, the touch window and the manual dialog: the captions "G54".."G59" or
// "G53", and for 0..5 the offset's own button shown in front. Other values change nothing.
// The touch window's caption follows while the touch interface is in use (and for G59
// whenever the window exists), or whenever it exists with touchCaptionAlways.
void ShowWorkOffsetButtons(int32_t n, bool touchCaptionAlways = false);

// The caption of work offset n: "G54".."G59" for 0..5, "G53" for 6 and above.
QString WorkOffsetCaption(int32_t n);
// The protocol line "Nullpunkt-Button G%d" for work offset n (53 for 6 and above).
void LogWorkOffsetButton(int32_t n);

// Work offset n becomes the active one: NULLC (logged), the parameters marked changed and the
// offset made the current zero point.
void MakeWorkOffsetActive(int32_t n);

// The chosen work offset n on every button of both windows, its protocol line, and the copy
// of its zero point.
void ShowChosenWorkOffset(int32_t n);
