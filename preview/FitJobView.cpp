#include "preview/FitJobView.h"

// The preview's view set-up comes with the preview; until then there is no view to fit.
void FitJobView() {}
