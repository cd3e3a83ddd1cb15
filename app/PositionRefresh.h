#pragma once
#include <cstdint>

// Set by the dialogs and operations after which the shown positions must be read again.
extern int32_t PositionRefreshRequest;

// On a pending request: asks the controller for its positions (for the controller kinds that
// re-read them) and shows the positions as they are now while the position display window
// or the classic window's left panel is up.
void ProcessPositionRefresh();
