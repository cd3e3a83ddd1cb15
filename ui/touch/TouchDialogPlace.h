#pragma once

class QWidget;

// A dialog inside the touch window: cut to the given height, scaled to the menu area's
// height with its aspect kept, at the area's top; at the area's left with the graphic to its
// right while a job is loaded (so that the job stays in view), else centred over the menu
// window. The caller makes it borderless first.
void PlaceDialogInMenuArea(QWidget* dialog, int cutHeight);
// The same, always centred over the menu window, the graphic hidden while the dialog is open.
void PlaceDialogOverMenuWindow(QWidget* dialog, int cutHeight);
