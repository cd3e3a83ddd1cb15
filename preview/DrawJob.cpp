#include "preview/DrawJob.h"

// The display lists come with the preview; until then nothing is drawn and a simulation
// ends at once.
void DrawJob() {}
int32_t DrawJobIncrement() { return 1; }
