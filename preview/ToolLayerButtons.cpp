#include "preview/ToolLayerButtons.h"

// The tool-layer buttons come with the preview.
void UpdateToolLayerButtons() {}
