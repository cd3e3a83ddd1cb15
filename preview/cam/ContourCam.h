#pragma once

// Runs the 2D CAM over the loaded job; it hands its result over through NewFile itself.
void RunContourCam();
