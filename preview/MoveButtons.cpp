#include "preview/MoveButtons.h"

// The move buttons come with the preview.
void UpdateMoveButtons() {}
