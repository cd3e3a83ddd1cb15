#pragma once

#include "preview/cam/CamModel.h"

// The drag-knife correction of every closed contour: the blade trails the holder by the
// knife offset, so every segment is lengthened by it and the holder swivels round sharp
// corners in small steps.
void DragKnifeCorrection();
// Returns the new first line: the one after the sharpest corner.
CamLine* DragKnifeRing(CamLine* first);
