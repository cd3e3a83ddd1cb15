#pragma once

class TQuorvex;

// The user-level button: asks the level in the user-level window (anything but expert or
// service counts as the operator), names it on the buttons of both main windows and opens or
// closes the parameters dialog's protected pages and fields for it.
void cbUserLevelClick(TQuorvex& window);
