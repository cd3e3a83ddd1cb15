#pragma once
#include <cstdint>

class TFahrMeldung;

// The window controls that homing, position moves and macros switch as they run.

// Re-homing (main-window menu item) and the touch window's position check.
void SetRehomingControls(bool enabled);
// The classic side panel's manual stop picture, while that panel is in use: enabled when no
// machine operation runs.
void ShowSidePanelStop(bool enabled);
// After homing: the move and position buttons, unless the OEM mode hides them.
void ShowMoveButtonsAfterHoming();
// The machine lost its homed state: the marks cleared and re-homing disabled.
void MarkMachineNotHomed();

// An operation's box that waits for the main window's timer to show it: closed when it is
// up (the timer then frees it), freed at once when it was never shown.
void CloseOperationBox(TFahrMeldung*& box, uint8_t& pending);
// The main window's timer: shows a pending box modally, then frees it.
void ShowOperationBox(TFahrMeldung*& box, uint8_t& pending, bool centre);
// A new box for an operation with its first line; an earlier one that is not up is freed.
TFahrMeldung* NewOperationBox(TFahrMeldung*& box, const char* text);
