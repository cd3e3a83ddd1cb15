#include "preview/cam/ContourCam.h"

// The contour engine comes with its own change; until then a run writes nothing.
void RunContourCam() {}
