#pragma once

// Runs the 2D CAM once over the loaded job and hands a result that this run wrote to the main
// window through NewFile. Callers clear CamCancelled first.
void RunContourCam();
// Asks the running engine to stop: no result file and no hand-over.
void CancelContourCam();
