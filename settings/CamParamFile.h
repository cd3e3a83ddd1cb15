#pragma once

// The contour engine's parameters (group 4) in the job's <job>.QVO (named after JobFileName).

// Any numeric key is taken; a missing or non-numeric value, and a value outside its limits
// (which is replaced by the limit), show error 7 naming the key. A missing file changes nothing.
void LoadCamParamFile();
// Writes every group-4 entry with its clamped value; a file that cannot be written keeps its
// old content and is reported.
void SaveCamParamFile();
