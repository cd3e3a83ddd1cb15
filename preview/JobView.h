#pragma once

// Fits the view to the loaded job: the drawing origin, the scale and the view box.
void FitJobView();
// The plot's grid step, ranges and axis names from the view box; keepBox 1 takes the box as it
// stands (the zoom rectangle and the pan).
void SetupJobView(int keepBox);
// The plot's grid step for a view width.
double GridStepForWidth(double width);
// Aligns a range's lower end: value − step cut toward zero to a multiple that grows with the
// step.
double SnapAxisValue(double value, double step);
