#include "operations/InputMessages.h"

// The input-triggered messages come with their own issue; with none defined a pass has
// nothing to show.
void UpdateInputMessages(int32_t) {}
