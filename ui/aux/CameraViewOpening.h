#pragma once
class QWidget;

// The parameters dialog's "Pilotlaser/Kamera" option: its check box, else the parameter it
// edits when the dialog has none.
bool CameraOptionOn();
// Creates the camera view with that owner into FCameraForm2 and shows it. When it found no
// camera, clears NoCameraFound, closes and frees the view and returns false: the opener
// then unchecks its box.
bool OpenCameraView(QWidget* owner);
// Closes and frees the camera view when one exists. The view may be the caller (its timer
// switches the option off), so it is freed once control is back in the event loop.
void CloseCameraView();
