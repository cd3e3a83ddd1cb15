/*
 * Holds the preview's view mode, starting with the workpiece view.
 */
#include "preview/PreviewViewMode.h"

int32_t PreviewViewMode = 0;
