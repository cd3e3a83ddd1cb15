#pragma once

// Shows the stopwatch: in the touch interface its panel pUhr on the touch window.
void ShowStopwatch();
