#pragma once
#include <string>

// The program's visual styles by the index of the parameter WINST: 0 the plain system look,
// 1 "Windows10" … 16 "Copper"; any other index is the plain look. With the touch design on,
// every index gives "Onyx Blue".

// The style name of the index (without the touch rule).
const char* VisualStyleName(int index);
// Sets the application's style and palette; the touch design's rule applies. False when the
// toolkit had no style to set.
bool ApplyVisualStyle(int index);
// The name last set by ApplyVisualStyle.
std::string CurrentVisualStyle();
// Called after each style change: the picture buttons keep their pictures in every style.
void SelectButtonImages(int index);
