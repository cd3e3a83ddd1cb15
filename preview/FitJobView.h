#pragma once

// Fits the preview's view to the loaded job.
void FitJobView();
