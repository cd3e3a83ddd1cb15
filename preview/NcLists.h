#pragma once

// The display lists of jobs with their own Z: MultiCAM 3D, and DIN/ISO and ISEL NCP programs
// walked through their subprogram calls and axis modes.
void BuildMultiCamLists();
void BuildNcLists();

// The colour by depth (FARB3D 1 and 4) for a point of layer n at height z (file units); the
// split layer colour is kept from one build to the next.
void DepthShadeColour(int layer, double z, int factor, float rgb[3]);
// Forgets the split layer colour.
void ResetDepthShading();
