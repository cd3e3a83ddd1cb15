#pragma once
#include <cstdint>
#include <string>

// The welcome picture shown while the connection check runs at start.
extern std::string WelcomePictureFileName;  // the program folder, "WINLOGO", ".BMP"
extern uint8_t WelcomeShown;                // the welcome window exists and is (to be) shown
extern int32_t WelcomeStartTick;            // the Tick at which it came up; 0 without one

// The check keeps the window up at least this long.
constexpr int32_t kWelcomeMinimumTicks = 2000;

// The size the window gives the picture, from the width and height of the bitmap header:
// at most 750 wide, then at most 550 high. False for a file shorter than the header or a
// zero width or height.
bool WelcomePictureSize(const std::string& file, int32_t& width, int32_t& height);
// Creates the welcome window for the picture (window = picture + 8 wide, + 46 high, status
// text 6/17); without a usable picture no window comes and WelcomeShown stays clear.
void ShowWelcomeLogo();
// Ends the two-second minimum: the check closes the window at its next look.
void EndWelcomeSoon();
// The main window's 100 ms timer: shows what the sequencer left pending (the welcome window,
// else its message box) modally, and frees it when it closes.
void ShowPendingWelcome();
// The check's end: closes the welcome window (or the sequencer's box) once nothing is
// pending and the minimum has passed; false while it still has to wait.
bool CloseWelcomeWhenDue();
