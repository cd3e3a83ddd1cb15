#pragma once

// Shows the collet state (closed, open, unavailable) in the classic main window, the touch
// window and the open tool selection window.
void UpdateColletButtons();
