#pragma once

// Which element lies inside which closed contour of its row: Depth counts the enclosing
// contours, Parent names the smallest by the half-perimeter of its box.
void DetectNesting();
