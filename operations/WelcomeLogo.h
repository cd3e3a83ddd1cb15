#pragma once
#include <cstdint>
#include <string>

// The welcome picture shown while the connection check runs at start.
extern std::string WelcomePictureFileName;  // the program folder, "WINLOGO", ".BMP"
extern uint8_t WelcomeShown;                // the welcome window is up
extern int32_t WelcomeStartTick;            // the Tick at which it came up

// While the welcome window is up, moves its start back by 5000 ms, so that the connection
// check closes it at its next look.
void EndWelcomeSoon();
