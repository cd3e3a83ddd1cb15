#pragma once
#include <cstdint>

// Whether a window position saved by an earlier run can be used on the current screen.
// A change of the virtual screen against the stored layout rejects every saved position
// for the rest of the run; the parameter WINDOWRES rejects them always.

struct ScreenLayout {
  int32_t width = 0;
  int32_t height = 0;
  int32_t left = 0;
  int32_t top = 0;
};

// The virtual screen as stored by VirtScreenX, VirtScreenY, NegScreenX and NegScreenY.
extern ScreenLayout SavedScreenLayout;
// Set once the layout changed (or WINDOWRES rejected a position); never cleared in a run.
extern bool ScreenLayoutChanged;

enum class ScreenCoordKind { Left, Top };

// Judges the coordinate in *place; a rejected one is set to 0. True when it may be used.
bool CheckScreenPosition(ScreenCoordKind kind, int32_t* place);

// Loads SavedScreenLayout from the store; missing values load as 0. The main window calls
// it at creation, before it reads any saved position.
void LoadSavedScreenLayout();
