#pragma once

// The first stages of the contour engine: the pen-down moves of the main job list become
// lines, numbered and given to the rows of their new tool numbers.

// Undoes the readers' job transform: the rotation back first, then the mirror.
void TransformCamPoint(double& x, double& y);
void ReadCamLines();
void NumberCamLines();
void DistributeCamLines();
